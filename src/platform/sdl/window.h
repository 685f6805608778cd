// The game's window: the 640 x 480 picture scaled to fit with its aspect kept,
// by the nearest pixel, optionally in whole multiples.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/sdl/frame_pacer.h"

namespace ostravik {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // False, with one line on stderr, when no window can be opened.
  bool Open(const std::string& title, bool fullscreen, int scale);
  void Close();
  void SetTitle(const std::string& title);
  void ToggleFullscreen();
  // Shows a 640 x 480 x8r8g8b8 picture and holds the pace of 60 frames a second.
  void Present(const uint32_t* pixels);
  void ResetPace() { pacer_.Reset(); }
  bool is_open() const { return window_ != nullptr; }
  // Null while no window is open.
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  FramePacer pacer_;
};

}  // namespace ostravik
