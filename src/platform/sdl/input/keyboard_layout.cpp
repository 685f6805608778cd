/*
 * Turns held keys into the same PadReading a controller gives, by way of a table with one control
 * per scancode. The constructor fills the table with the defaults and Bind overwrites single keys;
 * KeyboardReading then looks up each held key and combines what they drive. The remaining
 * functions search the table for the keys of a control, parse control names from text, and
 * translate DirectInput key codes to SDL scancodes.
 */
#include "platform/sdl/input/keyboard_layout.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "platform/kit_options.h"
#include "platform/sdl/input/default_keys.h"

namespace ostravik {
namespace {

// Relies on KeyControl giving buttons 1 to 12 their own numbers as values; KeyboardReading casts
// back the same way.
constexpr KeyControl Button(int n) { return static_cast<KeyControl>(n); }

// DirectInput code first, SDL scancode second. The size must match the list: a larger one would
// add empty pairs at the end. Codes left out, such as 12 and 13, translate to
// SDL_SCANCODE_UNKNOWN.
constexpr std::array<std::pair<int, SDL_Scancode>, 47> DirectInput = {{
    {1, SDL_SCANCODE_ESCAPE},  {2, SDL_SCANCODE_1},       {3, SDL_SCANCODE_2},
    {4, SDL_SCANCODE_3},       {5, SDL_SCANCODE_4},       {6, SDL_SCANCODE_5},
    {7, SDL_SCANCODE_6},       {8, SDL_SCANCODE_7},       {9, SDL_SCANCODE_8},
    {10, SDL_SCANCODE_9},      {11, SDL_SCANCODE_0},      {14, SDL_SCANCODE_BACKSPACE},
    {15, SDL_SCANCODE_TAB},    {16, SDL_SCANCODE_Q},      {17, SDL_SCANCODE_W},
    {18, SDL_SCANCODE_E},      {19, SDL_SCANCODE_R},      {20, SDL_SCANCODE_T},
    {21, SDL_SCANCODE_Y},      {22, SDL_SCANCODE_U},      {23, SDL_SCANCODE_I},
    {24, SDL_SCANCODE_O},      {25, SDL_SCANCODE_P},      {28, SDL_SCANCODE_RETURN},
    {29, SDL_SCANCODE_LCTRL},  {30, SDL_SCANCODE_A},      {31, SDL_SCANCODE_S},
    {32, SDL_SCANCODE_D},      {33, SDL_SCANCODE_F},      {34, SDL_SCANCODE_G},
    {35, SDL_SCANCODE_H},      {36, SDL_SCANCODE_J},      {37, SDL_SCANCODE_K},
    {38, SDL_SCANCODE_L},      {42, SDL_SCANCODE_LSHIFT}, {44, SDL_SCANCODE_Z},
    {45, SDL_SCANCODE_X},      {46, SDL_SCANCODE_C},      {47, SDL_SCANCODE_V},
    {48, SDL_SCANCODE_B},      {49, SDL_SCANCODE_N},      {50, SDL_SCANCODE_M},
    {57, SDL_SCANCODE_SPACE},  {200, SDL_SCANCODE_UP},    {203, SDL_SCANCODE_LEFT},
    {205, SDL_SCANCODE_RIGHT}, {208, SDL_SCANCODE_DOWN},
}};

bool Held(const uint8_t* held, int count, SDL_Scancode key) { return key < count && held[key]; }

// Circling the stick by hand is what the event stage asks for; a keyboard has
// no stick to circle, so the circling key sweeps it round at full deflection,
// six turns a second (a tenth of a turn a frame).
constexpr double CircleTurnPerSample = 0.1;

// Sample 0 points up at (0, -1000), sample 1 gives (588, -809) and sample 5 points down at (0,
// 1000), so the sweep runs clockwise and repeats after ten samples.
void CircleStick(PadReading& reading, uint32_t sample) {
  const double angle = 2.0 * std::numbers::pi * CircleTurnPerSample * (sample % 10);
  reading.stick_x = static_cast<int>(std::lround(std::sin(angle) * 1000.0));
  reading.stick_y = static_cast<int>(std::lround(-std::cos(angle) * 1000.0));
}

}  // namespace

KeyboardLayout::KeyboardLayout() {
  for (const DefaultKey& binding : DefaultKeys()) Bind(binding.key, binding.control);
}

// The last binding of a key wins, while several keys may share one control. A scancode out of
// range is ignored, which keeps the table access in bounds.
void KeyboardLayout::Bind(SDL_Scancode key, KeyControl control) {
  if (key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES) controls_[key] = control;
}

KeyControl KeyboardLayout::ControlOf(SDL_Scancode key) const {
  return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES ? controls_[key] : KeyControl::None;
}

std::string KeyName(SDL_Scancode key) {
  const std::string_view name = SDL_GetScancodeName(key);
  // Only the exact name "Return" is changed, so the keypad's Enter keeps SDL's own name.
  return name == "Return" ? "Enter" : std::string(name);
}

std::vector<std::string> KeyNamesOf(const KeyboardLayout& layout,
                                    std::initializer_list<KeyControl> controls) {
  std::vector<std::string> names;
  // Names come out in scancode order, whatever the order of `controls`.
  for (int key = SDL_SCANCODE_UNKNOWN + 1; key < SDL_NUM_SCANCODES; ++key) {
    const auto scancode = static_cast<SDL_Scancode>(key);
    // The page's standard library has no std::ranges::find.
    if (std::find(controls.begin(), controls.end(), layout.ControlOf(scancode)) != controls.end()) {
      names.push_back(KeyName(scancode));
    }
  }
  return names;
}

std::vector<std::string> KeyNamesOfButton(const KeyboardLayout& layout, int button) {
  // Without this check the cast would make a KeyControl that is no button.
  if (button < 1 || button > 12) return {};
  return KeyNamesOf(layout, {Button(button)});
}

// Case is ignored but the rest must match exactly: "Button 3" gives button 3, "button 03" gives
// nullopt. KeyControl::None is a valid answer for "none", so callers must tell it from nullopt.
std::optional<KeyControl> ControlNamed(std::string_view name) {
  std::string lower(name);
  // std::tolower is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  constexpr std::array<std::pair<std::string_view, KeyControl>, 6> Named = {{
      {"none", KeyControl::None},
      {"up", KeyControl::Up},
      {"down", KeyControl::Down},
      {"left", KeyControl::Left},
      {"right", KeyControl::Right},
      {"circle", KeyControl::Circle},
  }};
  for (const auto& [text, control] : Named) {
    if (lower == text) return control;
  }
  for (int n = 1; n <= 12; ++n) {
    if (lower == "button " + std::to_string(n)) return Button(n);
  }
  return std::nullopt;
}

PadReading KeyboardReading(const KeyboardLayout& layout, const uint8_t* held, int count,
                           uint32_t sample) {
  PadReading reading;
  // Alt+Enter switches fullscreen; it is no press of whatever Enter drives.
  const bool alt = Held(held, count, SDL_SCANCODE_LALT) || Held(held, count, SDL_SCANCODE_RALT);
  // Directions are gathered over all keys first, because several keys may drive the same one and
  // the hat needs all four together.
  bool up = false, down = false, left = false, right = false, circle = false;
  // `held` has `count` entries, which need not equal the size of the layout's table, so the
  // smaller bound is used.
  const int keys = std::min(count, int{SDL_NUM_SCANCODES});
  for (int key = 1; key < keys; ++key) {
    if (!held[key]) continue;
    const auto scancode = static_cast<SDL_Scancode>(key);
    if (alt && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER)) continue;
    const KeyControl control = layout.ControlOf(scancode);
    if (control >= Button(1) && control <= Button(12)) {
      reading.buttons |= PadButton(static_cast<int>(control));
    }
    up |= control == KeyControl::Up;
    down |= control == KeyControl::Down;
    left |= control == KeyControl::Left;
    right |= control == KeyControl::Right;
    circle |= control == KeyControl::Circle;
  }
  // The arrows are the D-pad and the stick at full deflection at once.
  reading.hat = HatAngle(up, right, down, left);
  // Opposite keys cancel: left and right together give 1000 - 1000 = 0.
  reading.stick_x = (right ? 1000 : 0) - (left ? 1000 : 0);
  reading.stick_y = (down ? 1000 : 0) - (up ? 1000 : 0);
  // A held direction overrides circling, even when two opposite ones cancel out; circling moves
  // the stick and leaves the hat as it is.
  if (circle && !(up || down || left || right)) CircleStick(reading, sample);
  return reading;
}

int ScancodeOfDirectInput(int direct_input_code) {
  for (const auto& [code, scancode] : DirectInput) {
    if (code == direct_input_code) return scancode;
  }
  // SDL_SCANCODE_UNKNOWN is 0, which Input::KeyHeld rejects, so a code missing from the table
  // reads as a key not held.
  return SDL_SCANCODE_UNKNOWN;
}

std::string KeyboardHelp() { return std::string(KeyboardHelpText()); }

}  // namespace ostravik
