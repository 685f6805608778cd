// The 640 x 480 back buffer and every way the game draws into it, composited
// with pixman. Scaling and rotation pick the nearest pixel.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/kit.h"
#include "platform/sdl/image/picture.h"
#include "platform/sdl/image/pixman_ref.h"

namespace ostravik {

class Canvas {
 public:
  static constexpr int Width = 640;
  static constexpr int Height = 480;

  Canvas();
  // Its pixman pictures point into it.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Fills everything, whatever the blend.
  void Clear(Color color);
  // Takes a whole picture of the canvas's size, as another canvas's pixels() give it.
  void CopyFrom(const uint32_t* pixels);
  // Opacity of every later draw, 0..255 (out-of-range values are clamped).
  void SetOpacity(int opacity);

  void Blit(Picture& image, int x, int y, bool transparent);
  // Draws `image`, mirrored first if asked, so that its point (px, py) lands on
  // (x, y), scaled by `scale` and turned clockwise by `angle` radians about it.
  void BlitPivoted(Picture& image, int x, int y, double px, double py, double scale, double angle,
                   bool transparent, bool mirrored);
  // Corners in either order; the right and bottom edges are excluded.
  void PaintBox(int x1, int y1, int x2, int y2, Color color, bool filled);
  // Draws `color` wherever `mask` (width x height bytes, `pitch` apart) is non-zero.
  void DrawMask(int x, int y, const uint8_t* mask, int width, int height, int pitch, Color color);

  uint32_t Pixel(int x, int y) const {
    Settle();
    return pixels_[y * Width + x] & 0xFFFFFF;
  }
  const uint32_t* pixels() const {
    Settle();
    return pixels_.data();
  }
  int opacity() const { return opacity_; }

 private:
  // Writes the pending fill, if any: every draw that does not cover the whole
  // canvas, and every look at its pixels, comes after it.
  void Settle() const;
  bool Covers(const Picture& picture, int x, int y) const;
  void BlitIndexed(const Picture& picture, int x, int y);
  void BlitSegments(const Picture& picture, const VisibleSegments& segments, int x, int y);
  void BlitSegmentsMirrored(const Picture& picture, const VisibleSegments& segments, int64_t x,
                            int64_t y);
  void Fill(int x1, int y1, int x2, int y2, Color color);

  // A fill of the whole canvas is kept as its colour until something else is
  // drawn: a whole-canvas picture drawn next makes it needless. Settling it
  // changes no pixel anyone can see, hence mutable.
  mutable std::vector<uint32_t> pixels_;
  mutable std::optional<uint32_t> pending_fill_;
  PixmanImage target_;
  int opacity_ = 255;
  // One-pixel repeating pictures that pixman draws as solid colours: the
  // opacity as a mask and a fill's colour premultiplied by it. Changing a
  // pixel changes the colour, so drawing allocates nothing.
  uint32_t opacity_pixel_ = 0xFF000000u;
  uint32_t fill_pixel_ = 0;
  PixmanImage opacity_mask_image_;
  PixmanImage fill_image_;
  pixman_image_t* opacity_mask_ = nullptr;  // null while fully opaque
};

}  // namespace ostravik
