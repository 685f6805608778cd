// What the player's settings file holds, in the game's terms:
//
//   [window]
//   scale = 2             whole multiple of 640 x 480 (0: the picture fits the window)
//   size = 1280x960       window size, used when no scale is set
//   fullscreen = yes
//   [sound]
//   volume = 7            1 .. 10
//   mute = no
//   [assist]
//   speed = 70            game speed in per cent: 100, 90, 80, 70, 60 or 50
//   hold_to_mash = yes    a held button is pressed for the player where the game wants mashing
//   one_press_for_two = yes   either stick button presses both
//   [keyboard]
//   K = button 3          any key (by SDL's name) to a control; "none" takes it away
//
// Reading names every line it cannot use; writing changes only the values
// that differ, in their own lines, and keeps every other line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/kit_options.h"
#include "platform/sdl/input/keyboard_layout.h"
#include "platform/sdl/settings/ini_lines.h"
#include "platform/sdl/sound/master_volume.h"
#include "platform/sdl/window/window_fit.h"

namespace ostravik {

struct Settings {
  int scale = 0;
  std::optional<WindowSize> size;
  bool fullscreen = false;
  int volume = MasterVolume::Steps;
  bool mute = false;
  Assists assists;
  KeyboardLayout keyboard;
};

struct SettingsRead {
  Settings settings;
  // One line each: "line N: why", in file order.
  std::vector<std::string> problems;
};

SettingsRead ReadSettings(const IniLines& file);

// Sets in `file` the window, sound and assist values in which `now` differs from
// `before`, each on one line; lines whose value the game cannot read stay as
// they are. The keyboard is the player's to edit and is never written.
void WriteSettingChanges(const Settings& before, const Settings& now, IniLines& file);

}  // namespace ostravik
