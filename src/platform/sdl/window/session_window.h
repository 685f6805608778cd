// The window as the player's session sees it: the game's Window, or a
// stand-in that notes what was asked of it.
#pragma once

#include <cstdint>

#include "platform/sdl/window/window_fit.h"

namespace ostravik {

class SessionWindow {
 public:
  virtual ~SessionWindow() = default;
  virtual bool fullscreen() const = 0;
  virtual void ToggleFullscreen() = 0;
  // The size of the drawing area while not fullscreen.
  virtual WindowSize size() const = 0;
  // The size it opened at out of fullscreen, before the player resized it.
  virtual WindowSize opened_size() const = 0;
  virtual void ShowCursor(bool shown) = 0;
  // Shows a 640 x 480 x8r8g8b8 picture at once, keeping no pace: the pause screen's.
  virtual void Show(const uint32_t* pixels) = 0;
};

}  // namespace ostravik
