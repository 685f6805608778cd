// What a front end chooses of the kit (window, sound, seed, settings), and
// the kit that honours it: the SDL2 kit under src/platform/sdl.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/kit.h"

namespace ostravik {

// The largest whole factor the window's picture is enlarged by (--scale, the settings' scale).
constexpr int MaxScale = 16;

// The helps a player may ask for. None changes a rule: the speed is the
// share of the 60 frames a second the window runs (each frame the same as at
// full speed), and the others change the devices' input before the game, or
// anything that records it, reads it.
struct Assists {
  int speed = 100;  // per cent, one of GameSpeeds
  bool hold_to_mash = false;
  bool one_press_for_two = false;

  // Any help at all: a slower game or either flag.
  bool Any() const { return speed < 100 || hold_to_mash || one_press_for_two; }
  bool operator==(const Assists&) const = default;
};

// The speeds the game offers, fastest first.
inline constexpr int GameSpeeds[] = {100, 90, 80, 70, 60, 50};

constexpr bool IsGameSpeed(int percent) {
  for (const int speed : GameSpeeds) {
    if (speed == percent) return true;
  }
  return false;
}

// What the command line asks of the assists for its run; unset ones follow
// the settings.
struct AssistChoice {
  std::optional<int> speed;
  std::optional<bool> hold_to_mash;
  std::optional<bool> one_press_for_two;

  // `kept` with what this choice sets in its place.
  Assists Over(Assists kept) const {
    if (speed) kept.speed = *speed;
    if (hold_to_mash) kept.hold_to_mash = *hold_to_mash;
    if (one_press_for_two) kept.one_press_for_two = *one_press_for_two;
    return kept;
  }
};

struct KitOptions {
  // Folder holding gra/ and sound/; the game's relative asset paths resolve against it.
  std::string asset_root = ".";
  // No window and no audio device; frames as fast as they go; sound time is
  // virtual, 1/60 s per presented frame.
  bool headless = false;
  bool mute = false;
  bool fullscreen = false;
  int scale = 0;  // 0: fit the window; N: integer scaling by N, 1 to MaxScale
  // Seeds RandomUpTo's generator and fixes what GetTickCount reads.
  std::optional<uint32_t> seed;
  // The player's settings folder (settings.ini, gamecontrollerdb.txt); empty:
  // none is read or written, as in headless runs and tests.
  std::string settings_folder;
  // Characters (UTF-8) the game's text shows: their glyphs are made when the
  // font opens rather than in the first frame that shows one.
  std::string prepared_characters;
  // The assists of this run where the command line chose them; the settings
  // (and the pause screen) give the rest. Headless, only the settings are
  // not read: the frames still run as fast as they go.
  AssistChoice assists;
  // Told the assists in force once KitInit has read the settings, and again
  // each time the player changes one on the pause screen.
  std::function<void(const Assists&)> assists_changed;
  // Whether the game was asked to stop (by a signal): while the kit waits in
  // PumpWindowMessages it asks every few milliseconds, and returns -1 once it is.
  std::function<bool()> stop_requested;
};

// A window (or none, headless), a pixman canvas, SDL2_image, SDL2_ttf,
// SDL2_mixer, and controller 1 with the keyboard.
std::unique_ptr<Kit> MakeSdlKit(const KitOptions& options);

// The keyboard's default layout of controller 1 and the keys the window keeps,
// as --help shows them.
std::string KeyboardHelp();

}  // namespace ostravik
