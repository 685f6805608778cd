/*
 * Reads an array of held keys as controller 1, translates DirectInput key codes to SDL's and
 * writes the key help. KeyboardReading and KeyboardLayoutText both walk kButtonKeys, so a changed
 * binding shows up in the reading and in the help together. The arrows, the circling key and the
 * fullscreen keys are not in that table: their help lines are fixed text and have to be changed by
 * hand.
 */
#include "platform/sdl/keyboard_layout.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace ostravik {
namespace {

// One key bound to one game button. A button may have several rows, as button 1 has with Space and
// C.
struct ButtonKey {
  SDL_Scancode key;
  int button;
  const char* name;
};

// X must be button 3 and Z button 4: the battle reads those keys with those meanings.
constexpr std::array<ButtonKey, 13> kButtonKeys = {{
    {SDL_SCANCODE_SPACE, 1, "Space"},
    {SDL_SCANCODE_C, 1, "C"},
    {SDL_SCANCODE_V, 2, "V"},
    {SDL_SCANCODE_X, 3, "X"},
    {SDL_SCANCODE_Z, 4, "Z"},
    {SDL_SCANCODE_A, 5, "A"},
    {SDL_SCANCODE_S, 6, "S"},
    {SDL_SCANCODE_D, 7, "D"},
    {SDL_SCANCODE_F, 8, "F"},
    {SDL_SCANCODE_BACKSPACE, 9, "Backspace"},
    {SDL_SCANCODE_RETURN, 10, "Enter"},
    {SDL_SCANCODE_Q, 11, "Q"},
    {SDL_SCANCODE_W, 12, "W"},
}};

// Indexed by button number less one, so the order must follow buttons 1 .. 12.
constexpr std::array<const char*, 12> kPadNames = {
    "A", "B", "X", "Y", "left shoulder", "right shoulder", "left trigger", "right trigger",
    "Back", "Start", "left stick press", "right stick press"};

// Pairs of DirectInput code and SDL scan code. The array's size is written out, so a new row needs
// the 47 raised too.
constexpr std::array<std::pair<int, SDL_Scancode>, 47> kDirectInput = {{
    {1, SDL_SCANCODE_ESCAPE},    {2, SDL_SCANCODE_1},       {3, SDL_SCANCODE_2},
    {4, SDL_SCANCODE_3},         {5, SDL_SCANCODE_4},       {6, SDL_SCANCODE_5},
    {7, SDL_SCANCODE_6},         {8, SDL_SCANCODE_7},       {9, SDL_SCANCODE_8},
    {10, SDL_SCANCODE_9},        {11, SDL_SCANCODE_0},      {14, SDL_SCANCODE_BACKSPACE},
    {15, SDL_SCANCODE_TAB},      {16, SDL_SCANCODE_Q},      {17, SDL_SCANCODE_W},
    {18, SDL_SCANCODE_E},        {19, SDL_SCANCODE_R},      {20, SDL_SCANCODE_T},
    {21, SDL_SCANCODE_Y},        {22, SDL_SCANCODE_U},      {23, SDL_SCANCODE_I},
    {24, SDL_SCANCODE_O},        {25, SDL_SCANCODE_P},      {28, SDL_SCANCODE_RETURN},
    {29, SDL_SCANCODE_LCTRL},    {30, SDL_SCANCODE_A},      {31, SDL_SCANCODE_S},
    {32, SDL_SCANCODE_D},        {33, SDL_SCANCODE_F},      {34, SDL_SCANCODE_G},
    {35, SDL_SCANCODE_H},        {36, SDL_SCANCODE_J},      {37, SDL_SCANCODE_K},
    {38, SDL_SCANCODE_L},        {42, SDL_SCANCODE_LSHIFT}, {44, SDL_SCANCODE_Z},
    {45, SDL_SCANCODE_X},        {46, SDL_SCANCODE_C},      {47, SDL_SCANCODE_V},
    {48, SDL_SCANCODE_B},        {49, SDL_SCANCODE_N},      {50, SDL_SCANCODE_M},
    {57, SDL_SCANCODE_SPACE},    {200, SDL_SCANCODE_UP},    {203, SDL_SCANCODE_LEFT},
    {205, SDL_SCANCODE_RIGHT},   {208, SDL_SCANCODE_DOWN},
}};

// A key at or beyond `count` reads as up, which keeps the lookup inside the caller's array.
bool Held(const uint8_t* held, int count, SDL_Scancode key) { return key < count && held[key]; }

// Circling the stick by hand is what the event stage asks for; a keyboard has
// no stick to circle, so this key sweeps it round at full deflection, six
// turns a second (a tenth of a turn a frame).
constexpr SDL_Scancode kCircleKey = SDL_SCANCODE_E;
// Ten samples make one full turn, which is why CircleStick can take the sample modulo 10; change
// the two together.
constexpr double kCircleTurnPerSample = 0.1;

// Starts at the top and runs clockwise, y pointing downward: sample 0 gives (0, -1000), sample 1
// is 36 degrees on and gives (588, -809), and sample 5 gives (0, 1000).
void CircleStick(PadReading& reading, uint32_t sample) {
  const double angle = 2.0 * std::numbers::pi * kCircleTurnPerSample * (sample % 10);
  reading.stick_x = static_cast<int>(std::lround(std::sin(angle) * 1000.0));
  reading.stick_y = static_cast<int>(std::lround(-std::cos(angle) * 1000.0));
}

}  // namespace

PadReading KeyboardReading(const uint8_t* held, int count, uint32_t sample) {
  PadReading reading;
  // Alt+Enter switches fullscreen; it is no press of Start.
  const bool alt = Held(held, count, SDL_SCANCODE_LALT) || Held(held, count, SDL_SCANCODE_RALT);
  for (const ButtonKey& binding : kButtonKeys) {
    if (alt && binding.key == SDL_SCANCODE_RETURN) continue;
    // Bits are joined with OR, so holding both keys of one button equals holding either.
    if (Held(held, count, binding.key)) reading.buttons |= PadButton(binding.button);
  }
  const bool up = Held(held, count, SDL_SCANCODE_UP);
  const bool down = Held(held, count, SDL_SCANCODE_DOWN);
  const bool left = Held(held, count, SDL_SCANCODE_LEFT);
  const bool right = Held(held, count, SDL_SCANCODE_RIGHT);
  // The arrows are the D-pad and the stick at full deflection at once.
  reading.hat = HatAngle(up, right, down, left);
  reading.stick_x = (right ? 1000 : 0) - (left ? 1000 : 0);
  reading.stick_y = (down ? 1000 : 0) - (up ? 1000 : 0);
  // The arrows win over circling. Even two opposite arrows, which leave the stick centred, keep
  // the circling key from acting.
  if (Held(held, count, kCircleKey) && !(up || down || left || right)) {
    CircleStick(reading, sample);
  }
  return reading;
}

// A plain search from the front; a code without a row gives SDL_SCANCODE_UNKNOWN, which is 0.
int ScancodeOfDirectInput(int direct_input_code) {
  for (const auto& [code, scancode] : kDirectInput) {
    if (code == direct_input_code) return scancode;
  }
  return SDL_SCANCODE_UNKNOWN;
}

std::string KeyboardLayoutText() {
  std::string text = "  Arrow keys        D-pad and left stick\n";
  text += "  E                 left stick circling (six turns a second)\n";
  for (int button = 1; button <= 12; ++button) {
    std::string keys;
    for (const ButtonKey& binding : kButtonKeys) {
      if (binding.button != button) continue;
      keys += keys.empty() ? binding.name : std::string(" or ") + binding.name;
    }
    // Pads the key column to 18 characters so that it lines up with the fixed lines: "Space or C"
    // has 10 and gets 8 spaces. The max keeps a longer list of keys from being cut off.
    keys.resize(std::max<size_t>(keys.size(), 18), ' ');
    text += "  " + keys + "button " + std::to_string(button) + " (" +
            kPadNames[static_cast<size_t>(button - 1)] + ")\n";
  }
  text += "  F11 or Alt+Enter  fullscreen on and off\n";
  text += "  F12               screenshot (PNG in the current folder)\n";
  return text;
}

}  // namespace ostravik
