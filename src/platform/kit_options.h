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
