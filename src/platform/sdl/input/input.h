// Controller 1 (the first device connected, the page's on-screen controller
// and the keyboard together), sampled once a frame.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/sdl/input/keyboard_layout.h"
#include "platform/sdl/input/pad_mapping.h"
#include "platform/sdl/input/press_latch.h"
#include "platform/sdl/input/touch_pad.h"

namespace ostravik {

class Input {
 public:
  explicit Input(TouchPad& touch = PageTouchPad()) : touch_(touch) {}
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  ~Input();

  // Opens the first device already connected; later ones arrive as events.
  void Start();
  void Stop();
  // Device arrivals and departures, and presses: a key or button that went
  // down since the last sample counts as held in the next one, even if it is
  // up again by then, so that a tap shorter than a frame is not lost.
  void HandleEvent(const SDL_Event& event);
  // Reads the device, the on-screen controller and, when `keyboard` is set,
  // the keyboard.
  void Sample(bool keyboard);
  // Drops the presses not yet sampled (they went to the pause screen).
  void ForgetPresses();
  // The device and the on-screen controller, as they are now; no sample is taken.
  PadReading ReadDevice() const;
  void SetLayout(const KeyboardLayout& layout) { layout_ = layout; }
  const KeyboardLayout& layout() const { return layout_; }

  const PadReading& reading() const { return reading_; }
  bool KeyHeld(int sdl_scancode) const;
  // The last sample as the game reads it: controller 1 and the battle keys.
  FrameInput Frame() const;
  bool connected() const { return controller_ || joystick_; }

 private:
  void Open(int device_index);
  void Close();
  void NotePress(const SDL_Event& event);

  SDL_GameController* controller_ = nullptr;
  SDL_Joystick* joystick_ = nullptr;  // only for a device without a controller mapping
  SDL_JoystickID instance_ = -1;
  PadReading reading_;
  KeyboardLayout layout_;
  std::vector<uint8_t> keys_;
  std::vector<uint8_t> pressed_keys_ = std::vector<uint8_t>(SDL_NUM_SCANCODES);
  PressLatch pressed_buttons_;  // SDL controller buttons, or raw joystick buttons
  TouchPad& touch_;
  uint32_t samples_ = 0;  // keyboard readings taken
};

}  // namespace ostravik
