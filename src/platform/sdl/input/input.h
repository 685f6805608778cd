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
  // Device arrivals and departures.
  void HandleEvent(const SDL_Event& event);
  // Reads the device and, when `keyboard` is set, the keyboard.
  void Sample(bool keyboard);
  // The device alone, as it is now; no sample is taken.
  PadReading ReadDevice() const;
  void SetLayout(const KeyboardLayout& layout) { layout_ = layout; }

  const PadReading& reading() const { return reading_; }
  bool KeyHeld(int sdl_scancode) const;
  bool connected() const { return controller_ || joystick_; }

 private:
  void Open(int device_index);
  void Close();

  SDL_GameController* controller_ = nullptr;
  SDL_Joystick* joystick_ = nullptr;  // only for a device without a controller mapping
  SDL_JoystickID instance_ = -1;
  PadReading reading_;
  KeyboardLayout layout_;
  std::vector<uint8_t> keys_;
  uint32_t samples_ = 0;  // keyboard readings taken
};

}  // namespace ostravik
