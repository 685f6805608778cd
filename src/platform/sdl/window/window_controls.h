// The keys and pad buttons that belong to the window rather than to the game:
// fullscreen, screenshot, pause, quit, the master volume and, paused, the
// assists. Plain functions
// of plain values, so that the tables can be checked without a device.
#pragma once

#include <SDL_keyboard.h>

#include "platform/kit.h"
#include "platform/sdl/input/pad_mapping.h"

namespace ostravik {

enum class WindowAction {
  None,
  ToggleFullscreen,
  Screenshot,
  Pause,
  Resume,
  Quit,
  Louder,
  Quieter,
  ToggleMute,
  NextSpeed,  // the next slower game speed, and from the slowest back to full speed
  ToggleHoldToMash,
  ToggleOnePressForTwo,
};

// What a key press does, playing or paused.
WindowAction KeyAction(SDL_Keycode key, Uint16 modifiers, bool paused);

// Whether the key, where a US keyboard has it, is one of the window's, so
// that no keyboard layout may give it to the game.
bool IsWindowKey(SDL_Scancode key);

// What newly pressed pad controls do: playing, only Start (which no scene
// reads) pauses, and every button still reaches the game; paused, Start
// resumes, Back quits, left and right change the volume, down the game speed,
// X and Y (buttons 3 and 4) turn hold to mash and one press for two on and off.
WindowAction PadAction(PadBits pressed, bool paused);

// A pad reading as the pause screen sees it: the buttons, with the D-pad and
// the stick both giving the directions.
PadBits PadControls(const PadReading& reading);

// Which controls went down since the last reading.
class PressedControls {
 public:
  PadBits Next(PadBits held) {
    const PadBits pressed = held & ~held_;
    held_ = held;
    return pressed;
  }

 private:
  PadBits held_ = 0;
};

}  // namespace ostravik
