#include "platform/sdl/window/frame_pacer.h"

#include <SDL.h>

#include "platform/os/host_turn.h"

namespace ostravik {

namespace {

// Spare work starts only while this much of the frame is left: a job may run
// a little over, and the frame should still come on time.
constexpr uint64_t SpareWorkMarginMs = 4;
constexpr uint64_t HeadlessTurnMs = 50;

}  // namespace

void FramePacer::Wait(const std::function<bool()>& spare_work) {
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t frame = frequency * 100 / (60 * static_cast<uint64_t>(speed_));
  uint64_t now = SDL_GetPerformanceCounter();
  // More than a frame late: take the loss rather than rushing to catch up.
  if (next_ == 0 || now > next_ + frame) next_ = now;
  const uint64_t margin = frequency * SpareWorkMarginMs / 1000;
  while (spare_work && now + margin < next_ && spare_work()) now = SDL_GetPerformanceCounter();
  bool slept = false;
  while (now < next_) {
    // Sleeping may overshoot by a millisecond; the deadlines stay on the
    // 60 Hz grid, so the average rate is exact.
    const uint64_t left_ms = (next_ - now) * 1000 / frequency;
    SDL_Delay(static_cast<Uint32>(left_ms > 0 ? left_ms : 1));
    now = SDL_GetPerformanceCounter();
    slept = true;
  }
  // On a page, sleeping is what lets the browser show the frame; a late
  // frame gives it that turn all the same.
  if (!slept) GiveHostATurn();
  next_ += frame;
}

void FramePacer::SetSpeed(int percent) {
  if (percent >= 1 && percent <= 100) speed_ = percent;
}

void HeadlessPacer::Wait() {
  if (SDL_GetTicks64() - last_turn_ms_ < HeadlessTurnMs) return;
  GiveHostATurn();
  last_turn_ms_ = SDL_GetTicks64();
}

}  // namespace ostravik
