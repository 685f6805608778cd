/*
 * Scans a palette picture row by row and records where its visible pixels lie, then adds one
 * closing offset so that Row can bound the last row as well.
 */
#include "platform/sdl/image/visible_spans.h"

namespace ostravik {

VisibleSpans::VisibleSpans(const uint8_t* indices, int stride, int width, int height,
                           const uint32_t (&colours)[256]) {
  row_starts_.reserve(static_cast<size_t>(height) + 1);
  for (int y = 0; y < height; ++y) {
    row_starts_.push_back(static_cast<uint32_t>(spans_.size()));
    const uint8_t* row = indices + static_cast<size_t>(y) * stride;
    int start = -1, end = 0;  // the open span, [start, end)
    for (int x = 0; x < width; ++x) {
      if (colours[row[x]] == 0) continue;
      // A pixel at 5 sets end to 6: the next one at 37 leaves a gap of 31 and extends the span, at
      // 38 it splits it.
      if (start >= 0 && x - end >= SplittingGap) {
        spans_.push_back({static_cast<uint16_t>(start), static_cast<uint16_t>(end - start)});
        start = -1;
      }
      if (start < 0) start = x;
      end = x + 1;
    }
    if (start >= 0) {
      spans_.push_back({static_cast<uint16_t>(start), static_cast<uint16_t>(end - start)});
    }
  }
  row_starts_.push_back(static_cast<uint32_t>(spans_.size()));
}

}  // namespace ostravik
