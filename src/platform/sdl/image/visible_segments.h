// Each row of a picture's box as segments of its visible pixels, opaque or not:
// a plain draw then copies the opaque segments, blends the others and never
// looks at clear space.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ostravik {

struct VisibleSegment {
  int start = 0;  // first pixel of the segment in its row
  int length = 0;
  bool opaque = false;  // every pixel of the segment has alpha 255
};

class VisibleSegments {
 public:
  // `premultiplied` holds width x height pixels, row by row.
  VisibleSegments(const uint32_t* premultiplied, int width, int height);

  // Every pixel opaque: one opaque segment a row, as wide as the picture.
  bool all_opaque() const { return all_opaque_; }
  // Whether drawing segment by segment beats pixman's pass over every pixel: not
  // when the segments are so short that going from one to the next costs more.
  bool worthwhile() const { return worthwhile_; }

  std::span<const VisibleSegment> Row(int y) const {
    const auto row = static_cast<size_t>(y);
    return {segments_.data() + row_starts_[row], segments_.data() + row_starts_[row + 1]};
  }

 private:
  std::vector<VisibleSegment> segments_;
  std::vector<size_t> row_starts_;  // height + 1 offsets into segments_
  bool all_opaque_ = true;
  bool worthwhile_ = true;
};

// pixman's OVER of one premultiplied pixel onto another, rounded as pixman
// rounds: each channel s + d * (255 - source alpha) / 255, saturated.
inline uint32_t Over(uint32_t source, uint32_t target) {
  const uint32_t keep = 255 - (source >> 24);
  const auto scale_pair = [keep](uint32_t pair) {
    const uint32_t t = pair * keep + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  };
  const auto add_pair = [](uint32_t a, uint32_t b) {
    uint32_t t = a + b;
    t |= 0x10000100u - ((t >> 8) & 0x00FF00FFu);
    return t & 0x00FF00FFu;
  };
  const uint32_t low = add_pair(source & 0x00FF00FFu, scale_pair(target & 0x00FF00FFu));
  const uint32_t high =
      add_pair((source >> 8) & 0x00FF00FFu, scale_pair((target >> 8) & 0x00FF00FFu));
  return low | high << 8;
}

}  // namespace ostravik
