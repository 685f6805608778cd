// The battle's inputs: each controller bit has a keyboard key standing in for it.
#pragma once

#include "platform/kit.h"

namespace ostravik {

constexpr PadBits PadAttack = PadButton(3);
constexpr PadBits PadJump = PadButton(4);

// The bit is tested first and the key is read only when the bit is clear.
inline bool InputHeld(Kit& kit, PadBits pad_state, PadBits bit, int scan_code) {
  return (pad_state & bit) != 0 || kit.IsKeyDown(scan_code) == 1;
}

}  // namespace ostravik
