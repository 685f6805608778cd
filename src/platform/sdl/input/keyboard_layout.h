// The keyboard's stand-in for controller 1, and the battle's key codes. The
// layout starts as docs/facts/keys.tsv has it (and --help shows it); the
// player's settings may move any key to another control.
#pragma once

#include <SDL_scancode.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/input/pad_mapping.h"

namespace ostravik {

// What a key does on controller 1: a game button (1 .. 12), a direction of the
// D-pad and stick together, or the circling stick.
enum class KeyControl : uint8_t {
  None,
  Button1,
  Button2,
  Button3,
  Button4,
  Button5,
  Button6,
  Button7,
  Button8,
  Button9,
  Button10,
  Button11,
  Button12,
  Up,
  Down,
  Left,
  Right,
  Circle,
};

class KeyboardLayout {
 public:
  // The default layout.
  KeyboardLayout();
  void Bind(SDL_Scancode key, KeyControl control);
  KeyControl ControlOf(SDL_Scancode key) const;

 private:
  std::array<KeyControl, SDL_NUM_SCANCODES> controls_{};
};

// SDL's name of the key, which settings.ini takes too; Enter as the keyboard
// has it written.
std::string KeyName(SDL_Scancode key);

// The names of the keys that drive any of `controls`, in scan-code order:
// what the player has to press, whatever the settings moved.
std::vector<std::string> KeyNamesOf(const KeyboardLayout& layout,
                                    std::initializer_list<KeyControl> controls);
// Those of game button `button` (1 to 12); none for another number.
std::vector<std::string> KeyNamesOfButton(const KeyboardLayout& layout, int button);

// "button 1" .. "button 12", "up", "down", "left", "right", "circle" or
// "none", in any case; nothing for another name.
std::optional<KeyControl> ControlNamed(std::string_view name);

// Controller 1 as the held keys show it; `held` is indexed by SDL scan code.
// `sample` counts the keyboard's readings, one a frame: the circling key turns
// the stick on with it.
PadReading KeyboardReading(const KeyboardLayout& layout, const uint8_t* held, int count,
                           uint32_t sample);

// The SDL scan code of a DirectInput scan code (44 is Z, 203 Left arrow), or 0 if unknown.
int ScancodeOfDirectInput(int direct_input_code);

}  // namespace ostravik
