/*
 * Splits premultiplied pixels row by row into runs that are wholly opaque or wholly translucent,
 * skips the zeros, and judges whether drawing by runs pays.
 */
#include "platform/sdl/image/visible_segments.h"

namespace ostravik {

VisibleSegments::VisibleSegments(const uint32_t* premultiplied, int width, int height) {
  row_starts_.reserve(static_cast<size_t>(height) + 1);
  for (int y = 0; y < height; ++y) {
    row_starts_.push_back(segments_.size());
    const uint32_t* row = premultiplied + static_cast<size_t>(y) * width;
    for (int x = 0; x < width;) {
      if (row[x] == 0) {
        ++x;
        continue;
      }
      const bool opaque = row[x] >> 24 == 0xFF;
      const int start = x;
      while (x < width && row[x] != 0 && (row[x] >> 24 == 0xFF) == opaque) ++x;
      // A row of opaque, opaque, zero, translucent gives {0, 2, true} and {3, 1, false}.
      segments_.push_back({start, x - start, opaque});
    }
    const size_t count = segments_.size() - row_starts_.back();
    all_opaque_ =
        all_opaque_ && count == 1 && segments_.back().opaque && segments_.back().length == width;
  }
  // The extra start closes the last row: row y's segments end where those of y + 1 begin.
  row_starts_.push_back(segments_.size());
  // Measured: a segment costs about what pixman spends on eight pixels.
  constexpr size_t PixelsASegment = 8;
  worthwhile_ = segments_.size() * PixelsASegment <= static_cast<size_t>(width) * height;
}

}  // namespace ostravik
