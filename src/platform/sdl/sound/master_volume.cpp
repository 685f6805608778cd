#include "platform/sdl/sound/master_volume.h"

#include <algorithm>
#include <cmath>

namespace ostravik {
namespace {

constexpr double kStepDecibels = 3.0;

}  // namespace

MasterVolume::MasterVolume(int level, bool muted)
    : level_(std::clamp(level, 1, kSteps)), muted_(muted) {}

void MasterVolume::Louder() { level_ = std::min(level_ + 1, kSteps); }

void MasterVolume::Quieter() { level_ = std::max(level_ - 1, 1); }

int MasterVolume::Gain() const {
  if (muted_) return 0;
  const double decibels = -kStepDecibels * (kSteps - level_);
  return static_cast<int>(std::lround(kFullGain * std::pow(10.0, decibels / 20.0)));
}

}  // namespace ostravik
