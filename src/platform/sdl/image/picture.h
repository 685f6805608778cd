// The pixels of one picture, or of one cell of a sheet, kept only inside the
// box that holds every visible pixel: fully transparent space costs nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/kit.h"
#include "platform/sdl/image/pixman_ref.h"
#include "platform/sdl/image/visible_segments.h"
#include "platform/sdl/image/visible_spans.h"

namespace ostravik {

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
};

// The colours of a sheet of at most 256, for pictures kept as one byte per pixel.
struct Palette {
  uint32_t argb[256] = {};  // straight, as decoded
  pixman_indexed_t straight = {};
  pixman_indexed_t premultiplied = {};
  bool binary = true;  // every premultiplied entry fully clear or fully opaque
};

// Builds both tables from the straight colours; entries of the key's colour are clear.
std::shared_ptr<const Palette> MakePalette(const uint32_t (&argb)[256], Color key);

class Picture {
 public:
  // `straight` and `premultiplied` hold box.width x box.height pixels; every
  // pixel of the picture outside the box is clear and has the straight ARGB
  // value `outside`. An empty `premultiplied` means the same as `straight`;
  // an empty `straight` means the premultiplied pixel where it is not zero,
  // else `outside` (every visible pixel then being opaque).
  Picture(int width, int height, Box box, uint32_t outside, std::vector<uint32_t> straight,
          std::vector<uint32_t> premultiplied);
  // The same with one palette index per pixel, rows `IndexStride(box.width)` bytes apart.
  Picture(int width, int height, Box box, uint32_t outside, std::vector<uint8_t> indices,
          std::shared_ptr<const Palette> palette);
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const Box& box() const { return box_; }
  bool trimmed() const { return box_.width != width_ || box_.height != height_; }

  // Premultiplied (a8r8g8b8) and straight (x8r8g8b8: alpha and key ignored)
  // views of the box; no straight ones when they follow from the others. The turned ones serve
  // scaled or turned draws and keep their last transform: pixman allocates on every change from
  // none to some.
  pixman_image_t* premultiplied() const { return premultiplied_.get(); }
  pixman_image_t* straight() const { return straight_.get(); }
  pixman_image_t* premultiplied_turned() const { return premultiplied_turned_.get(); }
  pixman_image_t* straight_turned() const { return straight_turned_.get(); }

  // The premultiplied pixels of the box, box.width apart, unless the picture
  // is kept as palette indices.
  const uint32_t* premultiplied_pixels() const {
    return premultiplied_pixels_.empty() ? straight_pixels_.data() : premultiplied_pixels_.data();
  }
  // The segments of premultiplied_pixels(); null until found, for pictures kept
  // as palette indices, and for pictures whose segments are too short to be
  // worth drawing by.
  const VisibleSegments* Segments() const { return segments_.get(); }
  // The spans of a picture kept as palette indices whose palette is binary;
  // null until found, and for any other picture.
  const VisibleSpans* Spans() const { return spans_.get(); }
  // Finds the segments or the spans. A pass over every pixel: done where the
  // picture is cut, on the kit's decoding thread, so that not even a
  // picture's first draw pays for it.
  void FindVisibleParts();

  // Null unless the picture is kept as palette indices.
  const Palette* palette() const { return palette_.get(); }
  const uint8_t* indices() const { return indices_.data(); }
  // The straight value of every clear pixel, when the straight views are left out.
  uint32_t clear() const { return outside_; }

  // An opaque draw shows the clear space too, so it needs the whole picture:
  // made on the first such draw of a trimmed picture and kept.
  Picture& Opaque();
  // Every straight ARGB pixel of the picture as decoded, row by row.
  std::vector<uint32_t> WholeStraight() const;

 private:
  uint32_t* PremultipliedData();
  PixmanImage StraightView();

  int width_, height_;
  Box box_;
  uint32_t outside_;
  std::vector<uint32_t> straight_pixels_, premultiplied_pixels_;
  std::vector<uint8_t> indices_;
  std::shared_ptr<const Palette> palette_;
  PixmanImage straight_, premultiplied_, straight_turned_, premultiplied_turned_;
  std::unique_ptr<Picture> opaque_;
  std::unique_ptr<VisibleSegments> segments_;
  std::unique_ptr<VisibleSpans> spans_;
};

// Which colours a set of pictures shows, kept as hashed bits: a colour whose
// bit is clear certainly does not appear.
class ColourSet {
 public:
  void Add(uint32_t rgb) { bits_[Slot(rgb) / 64] |= uint64_t{1} << (Slot(rgb) % 64); }
  bool MayHold(uint32_t rgb) const { return (bits_[Slot(rgb) / 64] >> (Slot(rgb) % 64)) & 1; }

 private:
  static constexpr uint32_t Slots = 1 << 16;
  static uint32_t Slot(uint32_t rgb) { return ((rgb & 0xFFFFFF) * 2654435761u) >> 16; }
  std::vector<uint64_t> bits_ = std::vector<uint64_t>(Slots / 64);
};

// pixman wants rows of whole 32-bit words.
constexpr int IndexStride(int width) { return (width + 3) / 4 * 4; }

// Cuts the width x height pixels at `argb` (straight ARGB, `pitch` pixels per
// row) into a picture keyed with `key`; adds the colours of its visible
// pixels to `colours` and says whether any pixel was keyed.
std::shared_ptr<Picture> CutPicture(const uint32_t* argb, int pitch, int width, int height,
                                    Color key, ColourSet& colours, bool& key_seen);

// The same for palette indices, `pitch` bytes per row.
std::shared_ptr<Picture> CutIndexedPicture(const uint8_t* indices, int pitch, int width, int height,
                                           std::shared_ptr<const Palette> palette, Color key,
                                           ColourSet& colours, bool& key_seen);

}  // namespace ostravik
