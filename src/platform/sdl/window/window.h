// The game's window: the 640 x 480 picture scaled to fit with its aspect kept,
// by the nearest pixel, optionally in whole multiples.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/sdl/window/frame_pacer.h"
#include "platform/sdl/window/session_window.h"
#include "platform/sdl/window/window_fit.h"

namespace ostravik {

class Window : public SessionWindow {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() override;

  // False, with one line on stderr, when no window can be opened. `scale` (a
  // whole multiple, 0 for none) wins over `size`; neither opens larger than
  // the display, and a scale that does not fit says so in one line.
  bool Open(const std::string& title, bool fullscreen, int scale,
            std::optional<WindowSize> size = std::nullopt);
  void Close();
  void SetTitle(const std::string& title);
  void ToggleFullscreen() override;
  // Shows a 640 x 480 x8r8g8b8 picture and holds the pace of 60 frames a second.
  // Shows the picture and waits for the next frame's time, lending what is
  // left of it to `spare_work` (see FramePacer::Wait).
  void Present(const uint32_t* pixels, const std::function<bool()>& spare_work = nullptr);
  void Show(const uint32_t* pixels) override;
  bool fullscreen() const override;
  WindowSize size() const override;
  WindowSize opened_size() const override { return opened_size_; }
  void ShowCursor(bool shown) override;
  // Repeats a problem said on stderr in a message box over the window (none
  // without a window): a player who started the game from a menu sees no stderr.
  void Tell(const std::string& words);
  void ResetPace() { pacer_.Reset(); }
  // The game speed: `percent` of 60 frames a second.
  void SetSpeed(int percent) { pacer_.SetSpeed(percent); }
  bool is_open() const { return window_ != nullptr; }
  // Null while no window is open.
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  FramePacer pacer_;
  WindowSize opened_size_;
};

}  // namespace ostravik
