// Mixes the game's voices into the audio device's stream. SDL_mixer's own
// channels play only chunks in the device's format, so a one-channel sound
// would have to be kept twice on a stereo device; mixing here keeps it once
// and spreads it to every device channel as it plays. Each voice is scaled as
// SDL_mixer scales signed 16-bit samples, but the voices are summed at full
// precision and a limiter keeps the sum under full scale: many sounds at once
// are made quieter together rather than clipped.
//
// Mix runs on the audio thread, everything else on the game's: voice state is
// guarded by one mutex, and nothing but Reserve allocates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sdl/sound/limiter.h"
#include "platform/sdl/sound/master_volume.h"
#include "platform/sdl/sound/sound_samples.h"
#include "platform/sdl/sound/volume.h"

namespace ostravik {

class VoiceMixer {
 public:
  explicit VoiceMixer(int device_channels);

  // Makes voices 0 .. count - 1 usable.
  void Reserve(int count);
  // Plays `sound` from its start on `voice`, once or repeating until halted.
  void Start(int voice, const std::shared_ptr<const SoundSamples>& sound, bool loop);
  void Halt(int voice);
  bool Playing(int voice) const;
  // 0 .. 128, SDL_mixer's scale.
  void SetVolume(int voice, int volume);
  // A paused voice keeps its place and still plays, but is neither heard nor advanced.
  void Pause(bool paused);
  bool Paused() const;
  // The player's master volume over every voice, 0 .. MasterVolume::FullGain.
  // It scales what is heard; voices advance and end the same at any gain.
  void SetMasterGain(int gain);
  int MasterGain() const;

  // Adds every playing voice to `stream`: `bytes` of signed 16-bit samples in
  // native byte order, interleaved over the device's channels. What is heard
  // stays within +-Limiter::Threshold.
  void Mix(uint8_t* stream, int bytes);

 private:
  struct Voice {
    std::shared_ptr<const SoundSamples> sound;
    size_t position = 0;  // in frames
    int volume = MixerFullVolume;
    bool playing = false;
    bool loop = false;
  };

  // Frames mixed at a time: the sums' room is made once.
  static constexpr size_t ChunkFrames = 512;

  void MixChunk(uint8_t* stream, size_t frames);
  void MixVoice(Voice& voice, size_t frames);
  void AddRun(const Voice& voice, size_t frames, int32_t* sums) const;

  const int channels_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  bool paused_ = false;
  int master_gain_ = MasterVolume::FullGain;
  std::vector<int32_t> sums_;
  Limiter limiter_;
};

}  // namespace ostravik
