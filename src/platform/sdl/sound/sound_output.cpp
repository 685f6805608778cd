/*
 * Two ways to play voices. MixerOutput passes each call to its VoiceMixer, which SDL_mixer's music
 * hook asks for audio on the audio thread. VirtualOutput makes no sound: it notes the frame a
 * voice started at and works out from its own clock whether the voice still plays. With either,
 * Reserve must cover a voice before it is used.
 */
#include "platform/sdl/sound/sound_output.h"

#include <SDL_mixer.h>

namespace ostravik {
namespace {

// SDL_mixer may open the device with other channels than asked for.
int DeviceChannels() {
  int channels = 0;
  // Zero when no device is open; VoiceMixer then counts one channel.
  return Mix_QuerySpec(nullptr, nullptr, &channels) ? channels : 0;
}

void MixVoices(void* mixer, Uint8* stream, int bytes) {
  static_cast<VoiceMixer*>(mixer)->Mix(stream, bytes);
}

}  // namespace

// The hook comes after mixer_ is built, since the audio thread may call it at once.
MixerOutput::MixerOutput() : mixer_(DeviceChannels()) { Mix_HookMusic(MixVoices, &mixer_); }

MixerOutput::~MixerOutput() { Mix_HookMusic(nullptr, nullptr); }

void MixerOutput::Reserve(int count) { mixer_.Reserve(count); }

void MixerOutput::Start(int voice, const SoundClip& clip, bool loop) {
  mixer_.Start(voice, clip.samples, loop);
}

void MixerOutput::Halt(int voice) { mixer_.Halt(voice); }

bool MixerOutput::Playing(int voice) const { return mixer_.Playing(voice); }

void MixerOutput::SetVolume(int voice, int mixer_volume) { mixer_.SetVolume(voice, mixer_volume); }

void MixerOutput::Pause(bool paused) { mixer_.Pause(paused); }

void MixerOutput::SetMasterGain(int gain) { mixer_.SetMasterGain(gain); }

void VirtualOutput::Reserve(int count) {
  if (voices_.size() < static_cast<size_t>(count)) voices_.resize(static_cast<size_t>(count));
}

void VirtualOutput::Start(int voice, const SoundClip& clip, bool loop) {
  Voice& v = voices_.at(static_cast<size_t>(voice));
  v.started = true;
  v.loop = loop;
  v.started_at = now_;
  v.frames = clip.frames;
  ++v.starts;
}

void VirtualOutput::Halt(int voice) { voices_.at(static_cast<size_t>(voice)).started = false; }

bool VirtualOutput::Playing(int voice) const {
  const Voice& v = voices_.at(static_cast<size_t>(voice));
  // Nothing marks a voice as ended: a 3-frame clip started at 10 plays at 10, 11 and 12, not at
  // 13.
  return v.started && (v.loop || now_ - v.started_at < v.frames);
}

void VirtualOutput::SetVolume(int voice, int mixer_volume) {
  voices_.at(static_cast<size_t>(voice)).volume = mixer_volume;
}

}  // namespace ostravik
