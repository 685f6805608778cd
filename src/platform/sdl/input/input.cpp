#include "platform/sdl/input/input.h"

#include <algorithm>

namespace ostravik {
namespace {

PadReading ReadController(SDL_GameController* controller) {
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
    return SDL_GameControllerGetButton(controller, b) != 0;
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

PadReading ReadJoystick(SDL_Joystick* joystick) {
  PadReading reading;
  bool buttons[MaxRawButtons] = {};
  const int count = std::min(SDL_JoystickNumButtons(joystick), MaxRawButtons);
  for (int k = 0; k < count; ++k) buttons[k] = SDL_JoystickGetButton(joystick, k) != 0;
  reading.buttons = RawButtonBits(buttons, count);
  if (SDL_JoystickNumHats(joystick) > 0) {
    const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
    reading.hat =
        HatAngle(hat & SDL_HAT_UP, hat & SDL_HAT_RIGHT, hat & SDL_HAT_DOWN, hat & SDL_HAT_LEFT);
  }
  if (SDL_JoystickNumAxes(joystick) >= 2) {
    reading.stick_x = StickAxis(SDL_JoystickGetAxis(joystick, 0));
    reading.stick_y = StickAxis(SDL_JoystickGetAxis(joystick, 1));
  }
  return reading;
}

}  // namespace

Input::~Input() { Stop(); }

void Input::Start() {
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
  joystick_ = SDL_JoystickOpen(device_index);
  if (joystick_) instance_ = SDL_JoystickInstanceID(joystick_);
}

void Input::Close() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (joystick_) SDL_JoystickClose(joystick_);
  controller_ = nullptr;
  joystick_ = nullptr;
  instance_ = -1;
}

void Input::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_JOYDEVICEADDED && !connected()) {
    Open(event.jdevice.which);
  } else if (event.type == SDL_JOYDEVICEREMOVED && event.jdevice.which == instance_) {
    Close();
    // Another device still plugged in takes over as controller 1.
    Start();
  }
}

PadReading Input::ReadDevice() const {
  if (controller_) return ReadController(controller_);
  if (joystick_) return ReadJoystick(joystick_);
  return {};
}

void Input::Sample(bool keyboard) {
  const PadReading device = ReadDevice();
  if (!keyboard) {
    reading_ = device;
    keys_.clear();
    return;
  }
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  keys_.assign(state, state + count);
  reading_ = Combine(device, KeyboardReading(layout_, keys_.data(), count, samples_++));
}

bool Input::KeyHeld(int sdl_scancode) const {
  return sdl_scancode > 0 && static_cast<size_t>(sdl_scancode) < keys_.size() &&
         keys_[static_cast<size_t>(sdl_scancode)] != 0;
}

}  // namespace ostravik
