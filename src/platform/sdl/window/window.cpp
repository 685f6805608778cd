#include "platform/sdl/window/window.h"

#include <algorithm>
#include <string_view>

#include "platform/os/host_turn.h"
#include "platform/sdl/image/canvas.h"
#include "platform/sdl/report.h"
#include "platform/sdl/window/window_icon.h"

namespace ostravik {

Window::~Window() { Close(); }

namespace {

struct Borders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The part of the first display that windows may use, if SDL knows it.
std::optional<SDL_Rect> UsableBounds() {
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
    return std::nullopt;
  }
  return bounds;
}

// What the drawing area may take of `bounds` inside the window's frame.
std::optional<WindowSize> UsableArea(const std::optional<SDL_Rect>& bounds, const Borders& frame) {
  if (!bounds) return std::nullopt;
  return WindowSize{std::max(bounds->w - frame.left - frame.right, 1),
                    std::max(bounds->h - frame.top - frame.bottom, 1)};
}

// The window manager's frame around `window`; none without one (or before it
// has framed the window).
Borders BordersOf(SDL_Window* window) {
  Borders frame;
  if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) {
    return {};
  }
  return frame;
}

bool Framed(const Borders& frame) { return frame.top || frame.left || frame.bottom || frame.right; }

// A window manager frames a new window a moment after it is shown, and says so
// in an event: waits for that, but not long, as there may be no window manager.
Borders AwaitFrame(SDL_Window* window) {
  constexpr Uint64 WaitMs = 250;
  const Uint64 until = SDL_GetTicks64() + WaitMs;
  Borders frame = BordersOf(window);
  while (!Framed(frame) && SDL_GetTicks64() < until) {
    SDL_Delay(5);
    SDL_PumpEvents();
    frame = BordersOf(window);
  }
  return frame;
}

// Puts the frame's top-left corner at `x`, `y`. SDL_SetWindowPosition names
// where the drawing area goes, but on X11 (SDL 2.26 under openbox, seen with
// xwininfo) the frame's corner lands there instead, so there it is given the
// frame's corner. A window manager may also place a new window by its own
// rules after it has framed it, so it is placed again once that has settled.
void PlaceFramed(SDL_Window* window, const Borders& frame, int x, int y) {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool frame_corner = driver != nullptr && std::string_view(driver) == "x11";
  if (!frame_corner) {
    x += frame.left;
    y += frame.top;
  }
  SDL_SetWindowPosition(window, x, y);
  if (!Framed(frame)) return;
  constexpr Uint64 SettleMs = 100;
  const Uint64 until = SDL_GetTicks64() + SettleMs;
  while (SDL_GetTicks64() < until) {
    SDL_Delay(5);
    SDL_PumpEvents();
  }
  SDL_SetWindowPosition(window, x, y);
}

}  // namespace

bool Window::Open(const std::string& title, bool fullscreen, int scale,
                  std::optional<WindowSize> size) {
  const std::optional<SDL_Rect> bounds = UsableBounds();
  WindowFit fit = FitWindow(scale, size, UsableArea(bounds, {}));
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             fit.size.width, fit.size.height, flags);
  if (!window_) {
    ReportProblem("window", std::string("cannot open (") + SDL_GetError() + ")");
    return false;
  }
  ShowWindowIcon(window_);
  // The frame is known only once the window is up: the window is fitted
  // again inside it and centred, frame included, in the usable area.
  if (bounds && !fullscreen) {
    const Borders frame = AwaitFrame(window_);
    fit = FitWindow(scale, size, UsableArea(bounds, frame));
    SDL_SetWindowSize(window_, fit.size.width, fit.size.height);
    const int outer_width = fit.size.width + frame.left + frame.right;
    const int outer_height = fit.size.height + frame.top + frame.bottom;
    PlaceFramed(window_, frame, bounds->x + (bounds->w - outer_width) / 2,
                bounds->y + (bounds->h - outer_height) / 2);
  }
  if (!fit.note.empty()) ReportProblem("window", fit.note);
  opened_size_ = fit.size;
  // No vsync: the pacer keeps time, and some renderers claim vsync they do not do.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 Canvas::Width, Canvas::Height);
  }
  if (!texture_) {
    ReportProblem("window", std::string("cannot set up drawing (") + SDL_GetError() + ")");
    Close();
    return false;
  }
  SDL_RenderSetLogicalSize(renderer_, Canvas::Width, Canvas::Height);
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
  SDL_UpdateTexture(texture_, nullptr, pixels, Canvas::Width * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  TellHostAPictureIsShown();
}

bool Window::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ShowCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

void Window::Tell(const std::string& words) {
  if (!window_) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Ostravik", words.c_str(), window_);
  // The box kept the window from drawing while it was up.
  pacer_.Reset();
}

WindowSize Window::size() const {
  WindowSize size;
  if (window_) SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

}  // namespace ostravik
