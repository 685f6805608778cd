/*
 * Turns raw controller state into a PadReading and merges two readings into one. ReadStandardPad
 * works out button bits, hat angle and stick axes separately; Combine lays the controller over the
 * keyboard, and PadBitsOf adds direction bits, which come from the stick and not from the hat. The
 * functions keep no state, so a result depends on the arguments alone.
 */
#include "platform/sdl/input/pad_mapping.h"

#include <algorithm>
#include <cstdlib>

namespace ostravik {
namespace {

constexpr int TriggerHalfway = 16384;
constexpr int StickRange = 1000;
constexpr int DeadZone = 350;  // 35 % of StickRange

}  // namespace

PadBits StandardButtonBits(const StandardPad& pad) {
  // Game buttons 1 .. 6, then the triggers as 7 and 8, then 9 .. 12.
  constexpr std::array<int, StandardButtonCount> GameButton = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12};
  PadBits bits = 0;
  for (int i = 0; i < StandardButtonCount; ++i) {
    if (pad.buttons[static_cast<size_t>(i)]) bits |= PadButton(GameButton[static_cast<size_t>(i)]);
  }
  if (pad.left_trigger > TriggerHalfway) bits |= PadButton(7);
  if (pad.right_trigger > TriggerHalfway) bits |= PadButton(8);
  return bits;
}

// Opposite directions cancel to 0, so both indices stay within 0 .. 2: up and right give dx 1 and
// dy -1, hence Angles[0][2], which is 4500.
int HatAngle(bool up, bool right, bool down, bool left) {
  const int dx = (right ? 1 : 0) - (left ? 1 : 0);
  const int dy = (down ? 1 : 0) - (up ? 1 : 0);
  // Indexed by [dy + 1][dx + 1].
  constexpr int Angles[3][3] = {{31500, 0, 4500}, {27000, -1, 9000}, {22500, 18000, 13500}};
  return Angles[dy + 1][dx + 1];
}

// The dead zone cuts without rescaling the rest: raw 11468 scales to 349 and reads 0, while 11469
// reads 350.
int StickAxis(int raw) {
  const int scaled = std::clamp(raw * StickRange / 32767, -StickRange, StickRange);
  return std::abs(scaled) < DeadZone ? 0 : scaled;
}

PadBits DirectionBits(int stick_x, int stick_y) {
  PadBits bits = 0;
  if (stick_x < 0) bits |= PadLeft;
  if (stick_x > 0) bits |= PadRight;
  if (stick_y < 0) bits |= PadUp;
  if (stick_y > 0) bits |= PadDown;
  return bits;
}

PadReading ReadStandardPad(const StandardPad& pad) {
  return {StandardButtonBits(pad), HatAngle(pad.up, pad.right, pad.down, pad.left),
          StickAxis(pad.stick_x), StickAxis(pad.stick_y)};
}

PadBits RawButtonBits(const bool* buttons, int count) {
  PadBits bits = 0;
  for (int k = 0; k < std::min(count, MaxRawButtons); ++k) {
    // The highest k is 23, which sets bit 27.
    if (buttons[k]) bits |= PadBits{1} << (k + 4);
  }
  return bits;
}

PadReading Combine(const PadReading& controller, const PadReading& keyboard) {
  PadReading both;
  both.buttons = controller.buttons | keyboard.buttons;
  both.hat = controller.hat != -1 ? controller.hat : keyboard.hat;
  // The stick passes over as a pair, so one device's x never joins the other's y.
  const bool stick_moved = controller.stick_x != 0 || controller.stick_y != 0;
  both.stick_x = stick_moved ? controller.stick_x : keyboard.stick_x;
  both.stick_y = stick_moved ? controller.stick_y : keyboard.stick_y;
  return both;
}

PadBits PadBitsOf(const PadReading& reading) {
  return reading.buttons | DirectionBits(reading.stick_x, reading.stick_y);
}

}  // namespace ostravik
