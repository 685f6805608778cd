/*
 * Turns what the fingers hold into readings of controller 1. Hold stores the newest state and
 * latches fresh presses, Sample spends them, and Held reads the state without touching the latch.
 */
#include "platform/sdl/input/touch_pad.h"

namespace ostravik {
namespace {

constexpr PadBits Directions = PadUp | PadDown | PadLeft | PadRight;
constexpr int FullDeflection = 1000;

}  // namespace

void TouchPad::Hold(const TouchState& state) {
  // Compares with the old state, so it must run before held_ is replaced; a bit that stays down is
  // not latched again.
  presses_.Press(state.bits & ~held_.bits);
  held_ = state;
}

PadReading TouchPad::Sample() {
  TouchState latched = held_;
  latched.bits |= presses_.Take();
  return TouchReading(latched);
}

PadReading TouchPad::Held() const { return TouchReading(held_); }

PadReading TouchReading(const TouchState& state) {
  const bool up = state.bits & PadUp, down = state.bits & PadDown;
  const bool left = state.bits & PadLeft, right = state.bits & PadRight;
  PadReading reading;
  reading.buttons = state.bits & ~Directions;
  reading.hat = HatAngle(up, right, down, left);
  reading.stick_x = StickAxis(state.stick_x);
  reading.stick_y = StickAxis(state.stick_y);
  // Tested after the dead zone, so a barely displaced stick still leaves the D-pad in charge.
  if (reading.stick_x == 0 && reading.stick_y == 0) {
    reading.stick_x = (right ? FullDeflection : 0) - (left ? FullDeflection : 0);
    reading.stick_y = (down ? FullDeflection : 0) - (up ? FullDeflection : 0);
  }
  return reading;
}

TouchPad& PageTouchPad() {
  static TouchPad page_touch_pad;
  return page_touch_pad;
}

}  // namespace ostravik
