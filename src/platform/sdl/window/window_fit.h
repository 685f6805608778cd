// How large the window opens: the size or whole scale asked for, but never
// larger than the part of the display that windows may use.
#pragma once

#include <optional>
#include <string>

namespace ostravik {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

struct WindowFit {
  WindowSize size;
  int scale = 0;     // the whole scale to draw at; 0 when the picture fits the window
  std::string note;  // one line for the player when the request did not fit, else empty
};

// `scale` 0 asks for no whole scale; `size` is a remembered window size,
// used when no scale is asked for; with neither, the window opens at the
// largest whole multiple of the picture that fits. `usable` is what the
// window's drawing area may take of the display, its frame left out. Without
// it, what is asked for is what opens (one picture's size when nothing is).
WindowFit FitWindow(int scale, std::optional<WindowSize> size, std::optional<WindowSize> usable);

}  // namespace ostravik
