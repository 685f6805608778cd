// Holds the frame rate at 60 per second by the kit's own clock, whatever the
// display's refresh rate (and whether or not the renderer really waits for it),
// or at the share of it that the player's game speed asks for.
#pragma once

#include <cstdint>
#include <functional>

namespace ostravik {

class FramePacer {
 public:
  // Waits until one frame's time has passed since the previous call. While
  // more than a few milliseconds are left, it first runs `spare_work` (if
  // given) again and again until that answers false.
  void Wait(const std::function<bool()>& spare_work = nullptr);
  // Starts counting afresh, e.g. after the game stood still in the background.
  void Reset() { next_ = 0; }
  // `percent` of 60 frames a second from the next frame on, 1 to 100.
  void SetSpeed(int percent);

 private:
  uint64_t next_ = 0;  // performance-counter time the next frame is due
  int speed_ = 100;
};

// Headless frames run as fast as they go; a page still gets a turn now and
// then, so that it stays responsive and shows what the game prints.
class HeadlessPacer {
 public:
  // Gives the host its turn if the last was long enough ago.
  void Wait();

 private:
  uint64_t last_turn_ms_ = 0;  // SDL's ticks when the host last had its turn
};

}  // namespace ostravik
