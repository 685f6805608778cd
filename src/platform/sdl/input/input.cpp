/*
 * Merges one physical device, the touch pad and the keyboard into a single PadReading per Sample.
 * Between samples, HandleEvent opens and closes the device and latches presses; Sample folds those
 * latches into the live state and clears them. KeyHeld and Frame then answer from that snapshot
 * until the next Sample, while ReadDevice polls the device afresh and leaves the latched buttons
 * alone. At most one of the controller and joystick handles is open, and instance_ tells whose
 * events count.
 */
#include "platform/sdl/input/input.h"

#include <algorithm>
#include <iterator>

namespace ostravik {
namespace {

PadReading ReadController(SDL_GameController* controller, uint32_t pressed_buttons) {
  // The order fixes each button's index in pad.buttons, from A at 0 to the right stick at 9.
  constexpr SDL_GameControllerButton Buttons[StandardButtonCount] = {
      SDL_CONTROLLER_BUTTON_A,
      SDL_CONTROLLER_BUTTON_B,
      SDL_CONTROLLER_BUTTON_X,
      SDL_CONTROLLER_BUTTON_Y,
      SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
      SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
      SDL_CONTROLLER_BUTTON_BACK,
      SDL_CONTROLLER_BUTTON_START,
      SDL_CONTROLLER_BUTTON_LEFTSTICK,
      SDL_CONTROLLER_BUTTON_RIGHTSTICK};
  auto pressed = [&](SDL_GameControllerButton b) {
    // Bit b of the latch stands for SDL button b, so a D-pad tap is kept as well; triggers and
    // sticks are read live only.
    return SDL_GameControllerGetButton(controller, b) != 0 || (pressed_buttons >> b & 1u) != 0;
  };
  StandardPad pad;
  for (int i = 0; i < StandardButtonCount; ++i)
    pad.buttons[static_cast<size_t>(i)] = pressed(Buttons[i]);
  pad.left_trigger = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  pad.right_trigger = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  pad.up = pressed(SDL_CONTROLLER_BUTTON_DPAD_UP);
  pad.right = pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  pad.down = pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  pad.left = pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  pad.stick_x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
  pad.stick_y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
  return ReadStandardPad(pad);
}

PadReading ReadJoystick(SDL_Joystick* joystick, uint32_t pressed_buttons) {
  PadReading reading;
  bool buttons[MaxRawButtons] = {};
  // The cap keeps the loop inside the array when a device reports more buttons than it holds.
  const int count = std::min(SDL_JoystickNumButtons(joystick), MaxRawButtons);
  for (int k = 0; k < count; ++k) {
    buttons[k] = SDL_JoystickGetButton(joystick, k) != 0 || (pressed_buttons >> k & 1u) != 0;
  }
  reading.buttons = RawButtonBits(buttons, count);
  if (SDL_JoystickNumHats(joystick) > 0) {
    const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
    reading.hat =
        HatAngle(hat & SDL_HAT_UP, hat & SDL_HAT_RIGHT, hat & SDL_HAT_DOWN, hat & SDL_HAT_LEFT);
  }
  // A device with fewer than two axes keeps the reading's default stick.
  if (SDL_JoystickNumAxes(joystick) >= 2) {
    reading.stick_x = StickAxis(SDL_JoystickGetAxis(joystick, 0));
    reading.stick_y = StickAxis(SDL_JoystickGetAxis(joystick, 1));
  }
  return reading;
}

}  // namespace

Input::~Input() { Stop(); }

void Input::Start() {
  // A device that fails to open leaves connected() false, so the loop tries the next one.
  for (int i = 0; i < SDL_NumJoysticks() && !connected(); ++i) Open(i);
}

void Input::Stop() { Close(); }

void Input::Open(int device_index) {
  if (SDL_IsGameController(device_index)) {
    controller_ = SDL_GameControllerOpen(device_index);
    if (controller_) {
      instance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
      return;
    }
  }
  // Reached for a device without a mapping, and also when opening it as a controller failed.
  joystick_ = SDL_JoystickOpen(device_index);
  if (joystick_) instance_ = SDL_JoystickInstanceID(joystick_);
}

void Input::Close() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (joystick_) SDL_JoystickClose(joystick_);
  // Clearing the handles makes connected() false and lets Close run again, as it does when the
  // destructor follows Stop.
  controller_ = nullptr;
  joystick_ = nullptr;
  instance_ = -1;
}

void Input::HandleEvent(const SDL_Event& event) {
  // SDL puts a device index in `which` on arrival but an instance id on removal, hence Open here
  // and the comparison with instance_ below.
  if (event.type == SDL_JOYDEVICEADDED && !connected()) {
    Open(event.jdevice.which);
  } else if (event.type == SDL_JOYDEVICEREMOVED && event.jdevice.which == instance_) {
    Close();
    // Another device still plugged in takes over as controller 1.
    Start();
  } else {
    NotePress(event);
  }
}

void Input::NotePress(const SDL_Event& event) {
  // A repeat is no new press: latching it would bring back a key still held after ForgetPresses.
  if (event.type == SDL_KEYDOWN && !event.key.repeat) {
    const auto key = static_cast<size_t>(event.key.keysym.scancode);
    if (key < pressed_keys_.size()) pressed_keys_[key] = 1;
  } else if (event.type == SDL_CONTROLLERBUTTONDOWN && controller_ &&
             event.cbutton.which == instance_ && event.cbutton.button < 32) {
    pressed_buttons_.Press(1u << event.cbutton.button);
  } else if (event.type == SDL_JOYBUTTONDOWN && joystick_ && event.jbutton.which == instance_ &&
             event.jbutton.button < MaxRawButtons) {
    pressed_buttons_.Press(1u << event.jbutton.button);
  }
}

void Input::ForgetPresses() {
  std::fill(pressed_keys_.begin(), pressed_keys_.end(), 0);
  pressed_buttons_.Forget();
  touch_.ForgetPresses();
}

PadReading Input::ReadDevice() const {
  PadReading device;
  if (controller_) device = ReadController(controller_, 0);
  if (joystick_) device = ReadJoystick(joystick_, 0);
  return Combine(device, touch_.Held());
}

void Input::Sample(bool keyboard) {
  PadReading device;
  const uint32_t pressed_buttons = pressed_buttons_.Take();
  if (controller_) device = ReadController(controller_, pressed_buttons);
  if (joystick_) device = ReadJoystick(joystick_, pressed_buttons);
  device = Combine(device, touch_.Sample());
  // Emptying keys_ makes KeyHeld false for every key, and dropping the presses keeps them from
  // showing up once the keyboard is read again.
  if (!keyboard) {
    reading_ = device;
    keys_.clear();
    ForgetPresses();
    return;
  }
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  keys_.assign(state, state + count);
  const size_t latched = std::min(keys_.size(), pressed_keys_.size());
  // A key pressed and released since the last sample has state 0 but latch 1, and so counts as
  // held this once.
  for (size_t key = 0; key < latched; ++key) keys_[key] |= pressed_keys_[key];
  ForgetPresses();
  // Post-increment: samples_ moves on only when the keyboard is read, and sets the phase of the
  // circling key.
  reading_ = Combine(device, KeyboardReading(layout_, keys_.data(), count, samples_++));
}

bool Input::KeyHeld(int sdl_scancode) const {
  return sdl_scancode > 0 && static_cast<size_t>(sdl_scancode) < keys_.size() &&
         keys_[static_cast<size_t>(sdl_scancode)] != 0;
}

FrameInput Input::Frame() const {
  FrameInput frame{PadBitsOf(reading_), reading_.hat, reading_.stick_x, reading_.stick_y, 0};
  for (size_t i = 0; i < std::size(BattleKeys); ++i) {
    if (KeyHeld(ScancodeOfDirectInput(BattleKeys[i]))) {
      // Bit i stands for BattleKeys[i]: the first and third held together give 1 | 4 = 5.
      frame.keys = static_cast<uint8_t>(frame.keys | (1u << i));
    }
  }
  return frame;
}

}  // namespace ostravik
