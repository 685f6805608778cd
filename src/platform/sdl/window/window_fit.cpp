#include "platform/sdl/window/window_fit.h"

#include <algorithm>

#include "platform/sdl/image/canvas.h"

namespace ostravik {
namespace {

std::string SizeText(const WindowSize& size) {
  return std::to_string(size.width) + " x " + std::to_string(size.height);
}

WindowSize Scaled(int scale) { return {Canvas::Width * scale, Canvas::Height * scale}; }

bool Fits(const WindowSize& size, const WindowSize& usable) {
  return size.width <= usable.width && size.height <= usable.height;
}

WindowFit FitScale(int scale, const std::optional<WindowSize>& usable) {
  int fitting = scale;
  while (fitting > 1 && usable && !Fits(Scaled(fitting), *usable)) --fitting;
  WindowFit fit{Scaled(fitting), fitting, ""};
  if (fitting != scale) {
    fit.note = "scale " + std::to_string(scale) + " does not fit the display (" +
               SizeText(*usable) + "); opening at scale " + std::to_string(fitting);
  }
  if (usable && !Fits(fit.size, *usable)) {
    // Not even one whole multiple fits: the picture is scaled down to the display.
    fit.size = {std::min(fit.size.width, usable->width), std::min(fit.size.height, usable->height)};
    fit.scale = 0;
  }
  return fit;
}

// The first window, with nothing asked for: the largest whole multiple of the
// picture that fits, though the player may then resize it freely.
WindowFit FitFirstWindow(const std::optional<WindowSize>& usable) {
  int scale = 1;
  while (usable && Fits(Scaled(scale + 1), *usable)) ++scale;
  WindowFit fit = FitScale(scale, usable);
  fit.scale = 0;
  return fit;
}

}  // namespace

WindowFit FitWindow(int scale, std::optional<WindowSize> size, std::optional<WindowSize> usable) {
  if (scale > 0) return FitScale(scale, usable);
  if (!size) return FitFirstWindow(usable);
  WindowFit fit{*size, 0, ""};
  if (usable && !Fits(fit.size, *usable)) {
    fit.size = {std::min(fit.size.width, usable->width), std::min(fit.size.height, usable->height)};
  }
  return fit;
}

}  // namespace ostravik
