// The page's on-screen controller, one more source of controller 1: the page
// tells it what the fingers hold whenever that changes, and the kit samples it
// once a frame with the pad and the keyboard.
#pragma once

#include <cstdint>

#include "platform/sdl/input/pad_mapping.h"
#include "platform/sdl/input/press_latch.h"

namespace ostravik {

// What the fingers hold: `bits` are PadBits, where the direction bits are the
// D-pad's; the stick area gives raw axes (-32767 .. 32767, y downward).
struct TouchState {
  PadBits bits = 0;
  int stick_x = 0;
  int stick_y = 0;
};

class TouchPad {
 public:
  void Hold(const TouchState& state);
  // What the fingers hold now, with every press since the last sample.
  PadReading Sample();
  // What the fingers hold now; no sample is taken.
  PadReading Held() const;
  void ForgetPresses() { presses_.Forget(); }

 private:
  TouchState held_;
  PressLatch presses_;
};

// A state as controller 1 reads it: the D-pad is the hat and, unless the stick
// area is held off its centre, the stick at full deflection, as the arrow keys are.
PadReading TouchReading(const TouchState& state);

// The one on-screen controller of the page; where there is no page nobody
// touches it and it reads as nothing held.
TouchPad& PageTouchPad();

}  // namespace ostravik
