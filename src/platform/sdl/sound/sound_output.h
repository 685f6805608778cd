// Where the voices of the game's sounds play: the kit's own voice mixer on
// the audio device, or a virtual clock that advances one frame per presented
// frame (headless).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/sdl/sound/heard_sound.h"
#include "platform/sdl/sound/sound_samples.h"
#include "platform/sdl/sound/voice_mixer.h"

namespace ostravik {

// A decoded sound; `frames` is its length in 1/60 s, rounded up. A virtual
// output keeps no samples: its clips have none.
struct SoundClip {
  std::shared_ptr<const SoundSamples> samples;
  int frames = 0;
};

class VoiceOutput : public HeardSound {
 public:
  // Makes voices 0 .. count - 1 usable.
  virtual void Reserve(int count) = 0;
  virtual void Start(int voice, const SoundClip& clip, bool loop) = 0;
  virtual void Halt(int voice) = 0;
  virtual bool Playing(int voice) const = 0;
  virtual void SetVolume(int voice, int mixer_volume) = 0;
  virtual void AdvanceFrame() {}
  // Whether Start needs the clip's samples, or only its length.
  virtual bool PlaysSamples() const { return true; }
};

// Plays through the open SDL_mixer device as its music hook: the game plays
// no music stream, and the hook is handed the stream cleared to silence.
class MixerOutput : public VoiceOutput {
 public:
  MixerOutput();
  // Unhooks, so the audio thread is done with the voices before they go.
  ~MixerOutput() override;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  void Reserve(int count) override;
  void Start(int voice, const SoundClip& clip, bool loop) override;
  void Halt(int voice) override;
  bool Playing(int voice) const override;
  void SetVolume(int voice, int mixer_volume) override;
  void Pause(bool paused) override;
  void SetMasterGain(int gain) override;

  bool Paused() const { return mixer_.Paused(); }
  int MasterGain() const { return mixer_.MasterGain(); }

 private:
  VoiceMixer mixer_;
};

// Deterministic: a voice plays from the frame it was started for its clip's
// length in frames, or forever when looping, until halted.
class VirtualOutput : public VoiceOutput {
 public:
  struct Voice {
    bool started = false;
    bool loop = false;
    long long started_at = 0;
    int frames = 0;
    int volume = 128;
    int starts = 0;  // how often this voice was (re)started
  };

  void Reserve(int count) override;
  void Start(int voice, const SoundClip& clip, bool loop) override;
  void Halt(int voice) override;
  bool Playing(int voice) const override;
  void SetVolume(int voice, int mixer_volume) override;
  void AdvanceFrame() override { ++now_; }
  void Pause(bool) override {}
  void SetMasterGain(int gain) override { master_gain_ = gain; }
  bool PlaysSamples() const override { return false; }

  const Voice& voice(int index) const { return voices_.at(static_cast<size_t>(index)); }
  int master_gain() const { return master_gain_; }

 private:
  std::vector<Voice> voices_;
  int master_gain_ = MasterVolume::FullGain;
  long long now_ = 0;
};

}  // namespace ostravik
