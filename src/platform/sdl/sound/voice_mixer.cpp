#include "platform/sdl/sound/voice_mixer.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/sound/volume.h"

namespace ostravik {
namespace {

constexpr size_t SampleBytes = sizeof(int16_t);

// The stream is bytes from SDL: read and written through memcpy so that
// neither its alignment nor its type matters.
int16_t Load(const uint8_t* at) {
  int16_t sample;
  std::memcpy(&sample, at, SampleBytes);
  return sample;
}

void Store(uint8_t* at, int16_t sample) { std::memcpy(at, &sample, SampleBytes); }

// A voice's sample at its volume, as SDL_MixAudioFormat scales signed 16-bit
// samples (integer division, toward zero).
int32_t AtVolume(int16_t sample, int volume) { return sample * volume / MixerFullVolume; }

}  // namespace

VoiceMixer::VoiceMixer(int device_channels)
    : channels_(std::max(device_channels, 1)),
      sums_(ChunkFrames * static_cast<size_t>(channels_)),
      limiter_(channels_) {}

void VoiceMixer::Reserve(int count) {
  const std::lock_guard<std::mutex> hold(mutex_);
  if (voices_.size() < static_cast<size_t>(count)) voices_.resize(static_cast<size_t>(count));
}

void VoiceMixer::Start(int voice, const std::shared_ptr<const SoundSamples>& sound, bool loop) {
  const std::lock_guard<std::mutex> hold(mutex_);
  Voice& v = voices_.at(static_cast<size_t>(voice));
  v.sound = sound;
  v.position = 0;
  v.loop = loop;
  // An empty sound ends before it starts; looping it would never end a mix.
  v.playing = sound && sound->Frames() > 0;
}

void VoiceMixer::Halt(int voice) {
  const std::lock_guard<std::mutex> hold(mutex_);
  voices_.at(static_cast<size_t>(voice)).playing = false;
}

bool VoiceMixer::Playing(int voice) const {
  const std::lock_guard<std::mutex> hold(mutex_);
  return voices_.at(static_cast<size_t>(voice)).playing;
}

void VoiceMixer::SetVolume(int voice, int volume) {
  const std::lock_guard<std::mutex> hold(mutex_);
  voices_.at(static_cast<size_t>(voice)).volume = std::clamp(volume, 0, MixerFullVolume);
}

void VoiceMixer::Pause(bool paused) {
  const std::lock_guard<std::mutex> hold(mutex_);
  paused_ = paused;
}

bool VoiceMixer::Paused() const {
  const std::lock_guard<std::mutex> hold(mutex_);
  return paused_;
}

void VoiceMixer::SetMasterGain(int gain) {
  const std::lock_guard<std::mutex> hold(mutex_);
  master_gain_ = std::clamp(gain, 0, MasterVolume::FullGain);
}

int VoiceMixer::MasterGain() const {
  const std::lock_guard<std::mutex> hold(mutex_);
  return master_gain_;
}

void VoiceMixer::Mix(uint8_t* stream, int bytes) {
  const size_t frames =
      static_cast<size_t>(std::max(bytes, 0)) / SampleBytes / static_cast<size_t>(channels_);
  const std::lock_guard<std::mutex> hold(mutex_);
  if (paused_) return;
  const size_t frame_bytes = SampleBytes * static_cast<size_t>(channels_);
  const size_t chunk_frames = sums_.size() / static_cast<size_t>(channels_);
  for (size_t done = 0; done < frames; done += chunk_frames) {
    MixChunk(stream + done * frame_bytes, std::min(chunk_frames, frames - done));
  }
}

// The voices are summed at full precision, then the limiter keeps the sum
// under full scale, and the master gain scales what it lets through.
void VoiceMixer::MixChunk(uint8_t* stream, size_t frames) {
  const size_t samples = frames * static_cast<size_t>(channels_);
  for (size_t i = 0; i < samples; ++i) sums_[i] = Load(stream + i * SampleBytes);
  for (Voice& voice : voices_) {
    if (voice.playing) MixVoice(voice, frames);
  }
  limiter_.Process(sums_.data(), frames);
  for (size_t i = 0; i < samples; ++i) {
    int32_t heard = sums_[i];
    if (master_gain_ != MasterVolume::FullGain)
      heard = heard * master_gain_ / MasterVolume::FullGain;
    Store(stream + i * SampleBytes, static_cast<int16_t>(heard));
  }
}

void VoiceMixer::MixVoice(Voice& voice, size_t frames) {
  const size_t length = voice.sound->Frames();
  size_t done = 0;
  while (done < frames && voice.playing) {
    const size_t run = std::min(frames - done, length - voice.position);
    AddRun(voice, run, sums_.data() + done * static_cast<size_t>(channels_));
    done += run;
    voice.position += run;
    if (voice.position == length) {
      voice.position = 0;
      voice.playing = voice.loop;
    }
  }
}

void VoiceMixer::AddRun(const Voice& voice, size_t frames, int32_t* sums) const {
  const SoundSamples& sound = *voice.sound;
  const size_t sound_channels = static_cast<size_t>(sound.channels);
  const size_t device_channels = static_cast<size_t>(channels_);
  for (size_t f = 0; f < frames; ++f) {
    const int16_t* frame = sound.samples.data() + (voice.position + f) * sound_channels;
    // A one-channel sound gives its sample to every device channel.
    for (size_t c = 0; c < device_channels; ++c) {
      sums[f * device_channels + c] += AtVolume(frame[c % sound_channels], voice.volume);
    }
  }
}

}  // namespace ostravik
