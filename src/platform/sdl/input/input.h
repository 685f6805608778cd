// Controller 1 (the first device connected) and the keyboard, sampled once a frame.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/sdl/input/keyboard_layout.h"
#include "platform/sdl/input/pad_mapping.h"

namespace ostravik {

class Input {
 public:
  Input() = default;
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
  // Reads the device and, when `keyboard` is set, the keyboard.
  void Sample(bool keyboard);
  // Drops the presses not yet sampled (they went to the pause screen).
  void ForgetPresses();
  // The device alone, as it is now; no sample is taken.
  PadReading ReadDevice() const;
  void SetLayout(const KeyboardLayout& layout) { layout_ = layout; }

  const PadReading& reading() const { return reading_; }
  bool KeyHeld(int sdl_scancode) const;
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
  uint32_t pressed_buttons_ = 0;  // SDL controller buttons, or raw joystick buttons
  uint32_t samples_ = 0;          // keyboard readings taken
};

}  // namespace ostravik
