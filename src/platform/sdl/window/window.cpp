#include "platform/sdl/window/window.h"

#include "platform/sdl/image/canvas.h"
#include "platform/sdl/report.h"

namespace ostravik {

Window::~Window() { Close(); }

namespace {

// The part of the first display that windows may use, if SDL knows it.
std::optional<WindowSize> UsableDisplay() {
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
    return std::nullopt;
  }
  return WindowSize{bounds.w, bounds.h};
}

}  // namespace

bool Window::Open(const std::string& title, bool fullscreen, int scale,
                  std::optional<WindowSize> size) {
  const WindowFit fit = FitWindow(scale, size, UsableDisplay());
  if (!fit.note.empty()) ReportProblem("window", fit.note);
  opened_size_ = fit.size;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             fit.size.width, fit.size.height, flags);
  if (!window_) {
    ReportProblem("window", std::string("cannot open (") + SDL_GetError() + ")");
    return false;
  }
  // No vsync: the pacer keeps time, and some renderers claim vsync they do not do.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 Canvas::kWidth, Canvas::kHeight);
  }
  if (!texture_) {
    ReportProblem("window", std::string("cannot set up drawing (") + SDL_GetError() + ")");
    Close();
    return false;
  }
  SDL_RenderSetLogicalSize(renderer_, Canvas::kWidth, Canvas::kHeight);
  SDL_RenderSetIntegerScale(renderer_, fit.scale > 0 ? SDL_TRUE : SDL_FALSE);
  return true;
}

void Window::Close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

void Window::SetTitle(const std::string& title) {
  if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void Window::ToggleFullscreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::Present(const uint32_t* pixels, const std::function<bool()>& spare_work) {
  if (!window_) return;
  Show(pixels);
  pacer_.Wait(spare_work);
}

void Window::Show(const uint32_t* pixels) {
  if (!window_) return;
  SDL_UpdateTexture(texture_, nullptr, pixels, Canvas::kWidth * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

bool Window::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

WindowSize Window::size() const {
  WindowSize size;
  if (window_) SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

}  // namespace ostravik
