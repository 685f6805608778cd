// Keeps the sum of the game's voices under full scale. Below its threshold a
// sum passes exactly as it is; a frame that would pass it turns the gain down
// at once, for every channel together, and the gain comes back up slowly, so
// that a loud moment is made quieter as a whole rather than clipped. What it
// does depends on the samples alone, never on how the stream is cut into
// blocks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostravik {

class Limiter {
 public:
  // Nothing leaves the limiter louder than this: about -3 dBFS.
  static constexpr int Threshold = 23170;

  explicit Limiter(int channels) : channels_(channels) {}

  // `sums` holds `frames` frames of summed voices, interleaved over the
  // channels; each becomes a sample within +-Threshold.
  void Process(int32_t* sums, size_t frames);
  float gain() const { return gain_; }

 private:
  int channels_;
  float gain_ = 1.0f;
};

}  // namespace ostravik
