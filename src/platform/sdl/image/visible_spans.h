// Each row of a palette picture's box as the stretches that hold its visible
// pixels, split only where a long gap of clear ones lies between: a draw then
// skips the open space around a shape without stopping at every hole of a
// dithered one.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ostravik {

struct VisibleSpan {
  uint16_t start = 0;  // first pixel of the span in its row; a picture's side is at most 10000
  uint16_t length = 0;
};

class VisibleSpans {
 public:
  // Shorter gaps stay inside a span: stepping over a clear pixel costs less
  // than starting another span.
  static constexpr int SplittingGap = 32;

  // `indices` holds height rows of width indices, `stride` bytes apart;
  // index i is clear where `colours[i]` is zero.
  VisibleSpans(const uint8_t* indices, int stride, int width, int height,
               const uint32_t (&colours)[256]);

  std::span<const VisibleSpan> Row(int y) const {
    const auto row = static_cast<size_t>(y);
    return {spans_.data() + row_starts_[row], spans_.data() + row_starts_[row + 1]};
  }

 private:
  std::vector<VisibleSpan> spans_;
  std::vector<uint32_t> row_starts_;  // height + 1 offsets into spans_
};

}  // namespace ostravik
