#include "platform/sdl/sound/limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ostravik {
namespace {

// How much of the way back to full gain each frame goes: about 0.2 s to
// come most of the way back at 44.1 kHz.
constexpr float Release = 1.0f / 8820.0f;
// Close enough to full gain to be full gain again, and exact.
constexpr float AlmostFull = 0.9999f;

}  // namespace

void Limiter::Process(int32_t* sums, size_t frames) {
  const size_t channels = static_cast<size_t>(channels_);
  for (size_t f = 0; f < frames; ++f) {
    int32_t* frame = sums + f * channels;
    int32_t peak = 0;
    for (size_t c = 0; c < channels; ++c) peak = std::max(peak, std::abs(frame[c]));
    const float needed = peak > Threshold ? static_cast<float>(Threshold) / peak : 1.0f;
    gain_ = std::min(needed, gain_ + (1.0f - gain_) * Release);
    if (needed == 1.0f && gain_ > AlmostFull) gain_ = 1.0f;
    if (gain_ == 1.0f) continue;
    for (size_t c = 0; c < channels; ++c) {
      const auto scaled = static_cast<int32_t>(std::lround(static_cast<float>(frame[c]) * gain_));
      frame[c] = std::clamp(scaled, -Threshold, Threshold);
    }
  }
}

}  // namespace ostravik
