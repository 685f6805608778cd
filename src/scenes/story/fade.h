// The fade-in shared by the story pages and the ending's pictures.
#pragma once

#include <algorithm>
#include <cstdint>

namespace ostravik {

constexpr int32_t FadeInFrames = 60;

// Opacity at `frame` of a picture that starts fading in at `start`: invisible
// until then, fully shown FadeInFrames later. The division truncates toward
// zero, so the steps are uneven (4, 8, 12, 17, ...).
constexpr int FadeInOpacity(int32_t frame, int32_t start) {
  return std::clamp((frame - start) * 255 / FadeInFrames, 0, 255);
}

}  // namespace ostravik
