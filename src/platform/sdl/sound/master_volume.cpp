/*
 * Keeps the volume as a step and turns it into a gain that falls evenly in decibels.
 */
#include "platform/sdl/sound/master_volume.h"

#include <algorithm>
#include <cmath>

namespace ostravik {
namespace {

constexpr double StepDecibels = 3.0;

}  // namespace

MasterVolume::MasterVolume(int level, bool muted)
    : level_(std::clamp(level, 1, Steps)), muted_(muted) {}

void MasterVolume::Louder() { level_ = std::min(level_ + 1, Steps); }

void MasterVolume::Quieter() { level_ = std::max(level_ - 1, 1); }

int MasterVolume::Gain() const {
  if (muted_) return 0;
  // Level 8 is two steps down, so -6 dB: 256 * 10^(-6/20) is 128.3, which rounds to 128.
  const double decibels = -StepDecibels * (Steps - level_);
  return static_cast<int>(std::lround(FullGain * std::pow(10.0, decibels / 20.0)));
}

}  // namespace ostravik
