// The sound device, as SDL_mixer opens it. A machine without one still gets
// a device that plays into nothing (SDL's dummy driver), so that the game
// runs the same, silent.
#pragma once

#include <memory>

#include "platform/sdl/sound/sound_output.h"

namespace ostravik {

class AudioDevice {
 public:
  AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice() { Close(); }

  // Opens the machine's device, or the one that plays into nothing when
  // `silent` (a headless or --mute run). No device costs one line on stderr.
  void Open(bool silent);
  void Close();
  bool is_open() const { return open_; }
  // Where the game's voices play: on the device, or by a virtual clock in a
  // headless run and when no device opened at all.
  std::unique_ptr<VoiceOutput> MakeOutput(bool headless) const;

 private:
  bool started_ = false;  // SDL_mixer's decoders are loaded
  bool open_ = false;
};

}  // namespace ostravik
