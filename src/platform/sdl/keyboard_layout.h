// The keyboard's stand-in for controller 1, and the battle's key codes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sdl/pad_mapping.h"

namespace ostravik {

// Controller 1 as the held keys show it; `held` is indexed by SDL scan code.
// `sample` counts the keyboard's readings, one a frame: the circling key turns
// the stick on with it.
PadReading KeyboardReading(const uint8_t* held, int count, uint32_t sample);

// The SDL scan code of a DirectInput scan code (44 is Z, 203 Left arrow), or 0 if unknown.
int ScancodeOfDirectInput(int direct_input_code);

// The layout as the player reads it, one line per control.
std::string KeyboardLayoutText();

}  // namespace ostravik
