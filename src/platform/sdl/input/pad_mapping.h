// How controller and keyboard readings become the game's PadBits, hat angle
// and stick values. Plain functions of plain values, so that the tables can be
// checked without a device.
#pragma once

#include <array>
#include <cstdint>

#include "platform/kit.h"

namespace ostravik {

// The standard pad's buttons in the order of the game's buttons 1 .. 12; the
// triggers (7 and 8) are axes and count when pressed past half-way.
enum class StandardButton {
  A,
  B,
  X,
  Y,
  LeftShoulder,
  RightShoulder,
  Back,
  Start,
  LeftStick,
  RightStick
};
constexpr int StandardButtonCount = 10;

struct StandardPad {
  std::array<bool, StandardButtonCount> buttons{};
  int left_trigger = 0;                                        // 0 .. 32767
  int right_trigger = 0;                                       // 0 .. 32767
  bool up = false, right = false, down = false, left = false;  // the D-pad
  int stick_x = 0, stick_y = 0;                                // raw, -32768 .. 32767, y downward
};

// What controller 1 reads this frame, in the kit's terms.
struct PadReading {
  PadBits buttons = 0;  // the button bits alone; direction bits come from the stick
  int hat = -1;
  int stick_x = 0;  // -1000 .. 1000 after the dead zone
  int stick_y = 0;
};

PadBits StandardButtonBits(const StandardPad& pad);
// Hundredths of a degree clockwise from up, or -1 when centred (opposite
// directions cancel each other).
int HatAngle(bool up, bool right, bool down, bool left);
// A raw axis as -1000 .. 1000, reading 0 within 35 % of full deflection.
int StickAxis(int raw);
PadBits DirectionBits(int stick_x, int stick_y);
PadReading ReadStandardPad(const StandardPad& pad);
// A device without a controller mapping: button k sets bit 1 << (k + 4), up to 24 buttons.
constexpr int MaxRawButtons = 24;
PadBits RawButtonBits(const bool* buttons, int count);

// Controller and keyboard together: buttons combine, a centred hat or stick
// gives way to the other's.
PadReading Combine(const PadReading& controller, const PadReading& keyboard);
// The PadBits that ReadPadButtons answers for a reading.
PadBits PadBitsOf(const PadReading& reading);

}  // namespace ostravik
