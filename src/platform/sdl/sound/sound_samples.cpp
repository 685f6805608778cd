/*
 * Copies decoded device samples into a SoundSamples, first scanning every frame to see whether one
 * channel is enough.
 */
#include "platform/sdl/sound/sound_samples.h"

#include <cstring>

namespace ostravik {
namespace {

int16_t SampleAt(const uint8_t* bytes, size_t index) {
  int16_t sample;
  // Copied because `bytes` need not be aligned for int16_t.
  std::memcpy(&sample, bytes + index * sizeof sample, sizeof sample);
  return sample;
}

bool ChannelsAlike(const uint8_t* bytes, size_t frames, size_t channels) {
  for (size_t frame = 0; frame < frames; ++frame) {
    const int16_t first = SampleAt(bytes, frame * channels);
    for (size_t c = 1; c < channels; ++c) {
      if (SampleAt(bytes, frame * channels + c) != first) return false;
    }
  }
  // Also the answer for no frames at all, so an empty sound is kept as one channel.
  return true;
}

}  // namespace

std::shared_ptr<const SoundSamples> KeepSamples(const uint8_t* bytes, size_t size,
                                                int device_channels) {
  auto kept = std::make_shared<SoundSamples>();
  const size_t channels = static_cast<size_t>(device_channels);
  // The channel count must be above zero. Ten bytes in stereo make 10 / 2 / 2 = 2 frames, and the
  // last two bytes are left out.
  const size_t frames = size / sizeof(int16_t) / channels;
  if (ChannelsAlike(bytes, frames, channels)) {
    kept->samples.resize(frames);
    for (size_t frame = 0; frame < frames; ++frame) {
      kept->samples[frame] = SampleAt(bytes, frame * channels);
    }
  } else {
    kept->channels = device_channels;
    kept->samples.resize(frames * channels);
    std::memcpy(kept->samples.data(), bytes, kept->samples.size() * sizeof(int16_t));
  }
  return kept;
}

}  // namespace ostravik
