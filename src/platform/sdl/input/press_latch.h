// Presses between two samples of controller 1: a button that went down since
// the last sample counts as held in the next one, even if it is up again by
// then, so that a tap shorter than a frame is not lost.
#pragma once

#include <cstdint>

namespace ostravik {

class PressLatch {
 public:
  void Press(uint32_t bits) { pressed_ |= bits; }
  // The presses since the last call, which start over.
  uint32_t Take() {
    const uint32_t pressed = pressed_;
    pressed_ = 0;
    return pressed;
  }
  void Forget() { pressed_ = 0; }

 private:
  uint32_t pressed_ = 0;
};

}  // namespace ostravik
