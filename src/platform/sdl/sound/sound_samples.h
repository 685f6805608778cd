// A decoded sound as the kit keeps it for playing. SDL_mixer decodes into the
// device's format, so a mono file on a stereo device comes out with every
// sample twice; such a sound is kept as one channel, which halves its memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ostravik {

// Interleaved signed 16-bit samples in native byte order; never changed once made.
struct SoundSamples {
  std::vector<int16_t> samples;
  int channels = 1;

  size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
};

// The samples of `bytes` signed 16-bit native samples over `device_channels`
// interleaved channels: one channel when every frame holds the same value in
// each channel, all of them otherwise. A partial frame at the end is dropped.
std::shared_ptr<const SoundSamples> KeepSamples(const uint8_t* bytes, size_t size,
                                                int device_channels);

}  // namespace ostravik
