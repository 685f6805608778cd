// Holds the frame rate at 60 per second by the kit's own clock, whatever the
// display's refresh rate (and whether or not the renderer really waits for it).
#pragma once

#include <cstdint>

namespace ostravik {

class FramePacer {
 public:
  // Waits until one frame's time has passed since the previous call.
  void Wait();
  // Starts counting afresh, e.g. after the game stood still in the background.
  void Reset() { next_ = 0; }

 private:
  uint64_t next_ = 0;  // performance-counter time the next frame is due
};

}  // namespace ostravik
