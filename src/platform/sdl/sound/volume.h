// The volume curve: 0..255 is an attenuation of 50 * log10(volume / 255) dB.
#pragma once

#include <algorithm>
#include <cmath>

namespace ostravik {

constexpr int MixerFullVolume = 128;

// The mixer's linear volume (0..128) for a kit volume; out-of-range volumes are clamped.
inline int MixerVolume(int volume) {
  volume = std::clamp(volume, 0, 255);
  if (volume == 0) return 0;
  // 10^(dB / 20) with dB = 50 log10(v / 255) is (v / 255)^2.5.
  const double gain = std::pow(volume / 255.0, 2.5);
  return static_cast<int>(std::lround(gain * MixerFullVolume));
}

}  // namespace ostravik
