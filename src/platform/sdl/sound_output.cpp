/*
 * Drives numbered voices in two ways: MixerOutput passes its calls on to SDL_mixer channels, while
 * VirtualOutput plays nothing and works out from its own clock what would be heard. Reserve comes
 * before the other calls, since at() throws for a virtual voice not yet reserved.
 */
#include "platform/sdl/sound_output.h"

#include <SDL_mixer.h>

namespace ostravik {

void MixerOutput::Reserve(int count) {
  // -1 only asks for the current count; allocating fewer would cut off the channels above.
  if (Mix_AllocateChannels(-1) < count) Mix_AllocateChannels(count);
}

void MixerOutput::Start(int voice, const SoundClip& clip, bool loop) {
  Mix_PlayChannel(voice, clip.chunk, loop ? -1 : 0);
}

void MixerOutput::Halt(int voice) { Mix_HaltChannel(voice); }

bool MixerOutput::Playing(int voice) const { return Mix_Playing(voice) != 0; }

void MixerOutput::SetVolume(int voice, int mixer_volume) { Mix_Volume(voice, mixer_volume); }

void MixerOutput::Pause(bool paused) {
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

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
  // A clip of 100 frames started at 40 still plays at 139 and is over at 140; a loop lasts until
  // Halt.
  return v.started && (v.loop || now_ - v.started_at < v.frames);
}

void VirtualOutput::SetVolume(int voice, int mixer_volume) {
  voices_.at(static_cast<size_t>(voice)).volume = mixer_volume;
}

}  // namespace ostravik
