#include "platform/sdl/image/canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace ostravik {
namespace {

// Pivots further away than this take the general path.
constexpr double MaxShift = 1 << 30;

// Blended segments at least this long go to pixman, which blends several pixels
// at a time; shorter ones would cost more in its setting up than they save.
constexpr size_t LongBlend = 32;

uint32_t Premultiplied(Color color, int opacity) {
  const auto channel = [&](int shift) {
    return ((color >> shift) & 0xFF) * static_cast<uint32_t>(opacity) / 255 << shift;
  };
  return static_cast<uint32_t>(opacity) << 24 | channel(16) | channel(8) | channel(0);
}

PixmanImage SolidPixel(uint32_t* pixel) {
  PixmanImage image(pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, pixel, 4));
  pixman_image_set_repeat(image.get(), PIXMAN_REPEAT_NORMAL);
  return image;
}

// Clamps to one pixel beyond the canvas, so that extents computed from it cannot overflow.
int ClampToCanvas(int64_t value, int limit) {
  return static_cast<int>(std::clamp<int64_t>(value, -1, limit + 1));
}

// Which canvas pixels a pivoted draw visits, and how each finds its picture pixel.
struct Placement {
  int left, top, width, height;
  pixman_transform_t inverse;  // canvas point -> picture point
};

std::optional<Placement> PlacePivoted(int width, int height, const Box& box, int x, int y,
                                      double px, double py, double scale, double angle,
                                      bool mirrored) {
  if (!std::isfinite(scale) || !std::isfinite(angle) || scale == 0) return std::nullopt;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // The pivot is the centre of picture pixel (px, py) and lands on the centre
  // of canvas pixel (x, y): quarter turns then map pixel centres onto pixel
  // centres, and a picture of odd size turns about its middle pixel.
  const double pu = px + 0.5, pv = py + 0.5;
  const double ox = x + 0.5, oy = y + 0.5;
  // Only the box can show; the mirror moves it within the picture.
  const double box_left = mirrored ? width - box.left - box.width : box.left;
  double min_x = INFINITY, min_y = INFINITY, max_x = -INFINITY, max_y = -INFINITY;
  for (const double u : {box_left, box_left + box.width}) {
    for (const double v : {double(box.top), double(box.top + box.height)}) {
      const double cx = ox + scale * ((u - pu) * c - (v - pv) * s);
      const double cy = oy + scale * ((u - pu) * s + (v - pv) * c);
      min_x = std::min(min_x, cx), max_x = std::max(max_x, cx);
      min_y = std::min(min_y, cy), max_y = std::max(max_y, cy);
    }
  }
  // Around a trimmed box, one pixel more on each side: those pixels read as
  // clear, and rounding can never lose a pixel of the box.
  const double margin = box.width != width || box.height != height ? 1 : 0;
  const double left = std::max(std::floor(min_x) - margin, 0.0);
  const double top = std::max(std::floor(min_y) - margin, 0.0);
  const double right = std::min(std::ceil(max_x) + margin, double(Canvas::Width));
  const double bottom = std::min(std::ceil(max_y) + margin, double(Canvas::Height));
  if (!(left < right && top < bottom)) return std::nullopt;

  // Undo the turn and the scale, then the mirror.
  pixman_f_transform_t inverse = {};
  const double flip = mirrored ? -1.0 : 1.0;
  inverse.m[0][0] = flip * c / scale;
  inverse.m[0][1] = flip * s / scale;
  inverse.m[0][2] = flip * (pu - (ox * c + oy * s) / scale) + (mirrored ? width : 0) - box.left;
  inverse.m[1][0] = -s / scale;
  inverse.m[1][1] = c / scale;
  inverse.m[1][2] = pv - (-ox * s + oy * c) / scale - box.top;
  inverse.m[2][2] = 1;
  Placement placed{static_cast<int>(left),
                   static_cast<int>(top),
                   static_cast<int>(right - left),
                   static_cast<int>(bottom - top),
                   {}};
  // Too small a scale does not fit pixman's fixed point; such a picture is invisible anyway.
  if (!pixman_transform_from_pixman_f_transform(&placed.inverse, &inverse)) return std::nullopt;
  return placed;
}

}  // namespace

Canvas::Canvas()
    : pixels_(static_cast<size_t>(Width) * Height, 0),
      target_(pixman_image_create_bits(PIXMAN_x8r8g8b8, Width, Height, pixels_.data(), Width * 4)),
      opacity_mask_image_(SolidPixel(&opacity_pixel_)),
      fill_image_(SolidPixel(&fill_pixel_)) {}

void Canvas::Clear(Color color) { pending_fill_ = 0xFF000000u | (color & 0xFFFFFF); }

void Canvas::CopyFrom(const uint32_t* pixels) {
  pending_fill_.reset();
  std::copy_n(pixels, Width * Height, pixels_.data());
}

void Canvas::Settle() const {
  if (!pending_fill_) return;
  // A count known at compile time lets the compiler fill whole vectors at a time.
  std::fill_n(pixels_.data(), Width * Height, *pending_fill_);
  pending_fill_.reset();
}

// Whether `picture` at (x, y) spans the whole canvas.
bool Canvas::Covers(const Picture& picture, int x, int y) const {
  return x <= 0 && y <= 0 && int64_t{x} + picture.width() >= Width &&
         int64_t{y} + picture.height() >= Height;
}

void Canvas::SetOpacity(int opacity) {
  opacity_ = std::clamp(opacity, 0, 255);
  opacity_pixel_ = static_cast<uint32_t>(opacity_) << 24;
  opacity_mask_ = opacity_ < 255 ? opacity_mask_image_.get() : nullptr;
}

void Canvas::Blit(Picture& image, int x, int y, bool transparent) {
  if (opacity_ == 0) return;
  if (!transparent && !image.straight() && opacity_ == 255) {
    // Its clear pixels all have one colour and the others are opaque: that
    // colour under the premultiplied pixels is the straight picture.
    const int64_t right = int64_t{x} + image.width(), bottom = int64_t{y} + image.height();
    Fill(std::max(x, 0), std::max(y, 0), static_cast<int>(std::min<int64_t>(right, Width)),
         static_cast<int>(std::min<int64_t>(bottom, Height)), image.clear() & 0xFFFFFF);
    transparent = true;
  }
  const Picture& picture = transparent ? image : image.Opaque();
  if (transparent && opacity_ == 255 && picture.palette() && picture.palette()->binary) {
    Settle();
    BlitIndexed(picture, x, y);
    return;
  }
  if (transparent && opacity_ == 255) {
    if (const VisibleSegments* segments = image.Segments()) {
      // Opaque everywhere and over the whole canvas, it hides any fill before it.
      if (segments->all_opaque() && !image.trimmed() && Covers(image, x, y)) {
        pending_fill_.reset();
      } else {
        Settle();
      }
      BlitSegments(image, *segments, x, y);
      return;
    }
  }
  // An opaque draw replaces every pixel it spans.
  if (!transparent && !opacity_mask_ && Covers(picture, x, y)) {
    pending_fill_.reset();
  } else {
    Settle();
  }
  const Box& box = picture.box();
  // Clip in 64 bits so that positions far off the canvas cannot overflow.
  const int64_t box_x = int64_t{x} + box.left, box_y = int64_t{y} + box.top;
  const int64_t left = std::max<int64_t>(box_x, 0);
  const int64_t top = std::max<int64_t>(box_y, 0);
  const int64_t right = std::min<int64_t>(box_x + box.width, Width);
  const int64_t bottom = std::min<int64_t>(box_y + box.height, Height);
  if (left >= right || top >= bottom) return;
  pixman_image_t* source = transparent ? picture.premultiplied() : picture.straight();
  pixman_image_composite32(!transparent && !opacity_mask_ ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, source,
                           opacity_mask_, target_.get(), static_cast<int>(left - box_x),
                           static_cast<int>(top - box_y), 0, 0, static_cast<int>(left),
                           static_cast<int>(top), static_cast<int>(right - left),
                           static_cast<int>(bottom - top));
}

// Every palette entry fully clear or fully opaque: OVER then either keeps the
// canvas pixel or takes the picture's, exactly as pixman would, without its
// general path for indexed pictures.
void Canvas::BlitIndexed(const Picture& picture, int x, int y) {
  const Box& box = picture.box();
  const int64_t box_x = int64_t{x} + box.left, box_y = int64_t{y} + box.top;
  const int64_t left = std::max<int64_t>(box_x, 0), top = std::max<int64_t>(box_y, 0);
  const int64_t right = std::min<int64_t>(box_x + box.width, Width);
  const int64_t bottom = std::min<int64_t>(box_y + box.height, Height);
  const uint32_t* colours = picture.palette()->premultiplied.rgba;
  const size_t stride = static_cast<size_t>(IndexStride(box.width));
  const VisibleSpans* spans = picture.Spans();
  for (int64_t cy = top; cy < bottom; ++cy) {
    const uint8_t* from = picture.indices() + static_cast<size_t>(cy - box_y) * stride;
    uint32_t* to = pixels_.data() + static_cast<size_t>(cy) * Width;
    const auto copy = [&](int64_t first, int64_t end) {
      for (int64_t cx = std::max(first, left); cx < std::min(end, right); ++cx) {
        // Without a branch: dithered pictures would mispredict one pixel in two.
        const uint32_t colour = colours[from[cx - box_x]];
        const uint32_t keep = 0u - static_cast<uint32_t>(colour == 0);
        to[cx] = colour | (to[cx] & keep);
      }
    };
    if (!spans) {
      copy(left, right);
      continue;
    }
    for (const VisibleSpan& span : spans->Row(static_cast<int>(cy - box_y))) {
      copy(box_x + span.start, box_x + span.start + span.length);
    }
  }
}

// At full opacity OVER keeps the canvas under clear pixels and takes the
// picture's opaque ones: only the rest need blending.
void Canvas::BlitSegments(const Picture& picture, const VisibleSegments& segments, int x, int y) {
  const Box& box = picture.box();
  const int64_t box_x = int64_t{x} + box.left, box_y = int64_t{y} + box.top;
  const int64_t top = std::max<int64_t>(box_y, 0);
  const int64_t bottom = std::min<int64_t>(box_y + box.height, Height);
  if (top >= bottom || box_x >= Width || box_x + box.width <= 0) return;
  const uint32_t* pixels = picture.premultiplied_pixels();
  for (int64_t cy = top; cy < bottom; ++cy) {
    const auto row = static_cast<size_t>(cy - box_y);
    const uint32_t* from_row = pixels + row * static_cast<size_t>(box.width);
    uint32_t* to_row = pixels_.data() + static_cast<size_t>(cy) * Width;
    for (const VisibleSegment& segment : segments.Row(static_cast<int>(row))) {
      const int64_t left = std::max<int64_t>(box_x + segment.start, 0);
      const int64_t right = std::min<int64_t>(box_x + segment.start + segment.length, Width);
      if (left >= right) continue;
      const uint32_t* from = from_row + (left - box_x);
      uint32_t* to = to_row + left;
      const auto count = static_cast<size_t>(right - left);
      if (segment.opaque) {
        std::copy_n(from, count, to);
      } else if (count >= LongBlend) {
        pixman_image_composite32(PIXMAN_OP_OVER, picture.premultiplied(), nullptr, target_.get(),
                                 static_cast<int>(left - box_x), static_cast<int>(row), 0, 0,
                                 static_cast<int>(left), static_cast<int>(cy),
                                 static_cast<int>(count), 1);
      } else {
        for (size_t i = 0; i < count; ++i) to[i] = Over(from[i], to[i]);
      }
    }
  }
}

// Mirrored, picture column c lands on canvas column x + width - 1 - c.
void Canvas::BlitSegmentsMirrored(const Picture& picture, const VisibleSegments& segments,
                                  int64_t x, int64_t y) {
  const Box& box = picture.box();
  const int64_t box_right = x + picture.width() - 1 - box.left;  // where box column 0 lands
  const int64_t box_y = y + box.top;
  const int64_t top = std::max<int64_t>(box_y, 0);
  const int64_t bottom = std::min<int64_t>(box_y + box.height, Height);
  if (top >= bottom || box_right - box.width >= Width - 1 || box_right < 0) return;
  const uint32_t* pixels = picture.premultiplied_pixels();
  for (int64_t cy = top; cy < bottom; ++cy) {
    const auto row = static_cast<size_t>(cy - box_y);
    const uint32_t* from_row = pixels + row * static_cast<size_t>(box.width);
    uint32_t* to_row = pixels_.data() + static_cast<size_t>(cy) * Width;
    for (const VisibleSegment& segment : segments.Row(static_cast<int>(row))) {
      const int64_t left = std::max<int64_t>(box_right - (segment.start + segment.length - 1), 0);
      const int64_t right = std::min<int64_t>(box_right - segment.start + 1, Width);
      for (int64_t cx = left; cx < right; ++cx) {
        const uint32_t pixel = from_row[box_right - cx];
        to_row[cx] = segment.opaque ? pixel : Over(pixel, to_row[cx]);
      }
    }
  }
}

void Canvas::BlitPivoted(Picture& image, int x, int y, double px, double py, double scale,
                         double angle, bool transparent, bool mirrored) {
  if (opacity_ == 0) return;
  // Unscaled and unturned about a whole pixel: nearest sampling then takes
  // exactly the pixels of a plain draw, or of a plain draw mirrored.
  if (scale == 1 && angle == 0 && px == std::floor(px) && py == std::floor(py) &&
      std::abs(px) < MaxShift && std::abs(py) < MaxShift) {
    if (!mirrored) {
      Blit(image, static_cast<int>(std::clamp(x - px, double(INT_MIN), double(INT_MAX))),
           static_cast<int>(std::clamp(y - py, double(INT_MIN), double(INT_MAX))), transparent);
      return;
    }
    const VisibleSegments* segments = transparent && opacity_ == 255 ? image.Segments() : nullptr;
    if (segments) {
      Settle();
      BlitSegmentsMirrored(image, *segments, x - static_cast<int64_t>(px),
                           y - static_cast<int64_t>(py));
      return;
    }
  }
  Settle();
  const Picture& picture = transparent ? image : image.Opaque();
  const auto placed = PlacePivoted(picture.width(), picture.height(), picture.box(), x, y, px, py,
                                   scale, angle, mirrored);
  if (!placed) return;
  pixman_image_t* source = transparent ? picture.premultiplied_turned() : picture.straight_turned();
  pixman_image_set_transform(source, &placed->inverse);
  // OVER even for an opaque draw: an x8r8g8b8 source reads as opaque inside
  // the picture and as clear outside it, which leaves a turned picture's corners alone.
  pixman_image_composite32(PIXMAN_OP_OVER, source, opacity_mask_, target_.get(), placed->left,
                           placed->top, 0, 0, placed->left, placed->top, placed->width,
                           placed->height);
}

void Canvas::Fill(int x1, int y1, int x2, int y2, Color color) {
  const int left = std::max(x1, 0), top = std::max(y1, 0);
  const int right = std::min(x2, Width), bottom = std::min(y2, Height);
  if (left >= right || top >= bottom) return;
  if (opacity_ == 255 && left == 0 && top == 0 && right == Width && bottom == Height) {
    pending_fill_ = 0xFF000000u | (color & 0xFFFFFF);
    return;
  }
  Settle();
  fill_pixel_ = Premultiplied(color, opacity_);
  pixman_image_composite32(opacity_ == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, fill_image_.get(),
                           nullptr, target_.get(), 0, 0, 0, 0, left, top, right - left,
                           bottom - top);
}

void Canvas::PaintBox(int x1, int y1, int x2, int y2, Color color, bool filled) {
  if (opacity_ == 0) return;
  const int left = ClampToCanvas(std::min(x1, x2), Width);
  const int right = ClampToCanvas(std::max(x1, x2), Width);
  const int top = ClampToCanvas(std::min(y1, y2), Height);
  const int bottom = ClampToCanvas(std::max(y1, y2), Height);
  if (left >= right || top >= bottom) return;
  if (filled) {
    Fill(left, top, right, bottom, color);
    return;
  }
  // Four edges that never overlap, so a translucent outline blends once per pixel.
  Fill(left, top, right, top + 1, color);
  if (bottom - top > 1) Fill(left, bottom - 1, right, bottom, color);
  Fill(left, top + 1, left + 1, bottom - 1, color);
  if (right - left > 1) Fill(right - 1, top + 1, right, bottom - 1, color);
}

void Canvas::DrawMask(int x, int y, const uint8_t* mask, int width, int height, int pitch,
                      Color color) {
  if (opacity_ == 0) return;
  Settle();
  // Only the part of the mask over the canvas is visited.
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + width, Width);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + height, Height);
  const auto a = static_cast<uint32_t>(opacity_);
  for (int64_t cy = top; cy < bottom; ++cy) {
    const uint8_t* from = mask + static_cast<size_t>(cy - y) * static_cast<size_t>(pitch);
    uint32_t* to = pixels_.data() + static_cast<size_t>(cy) * Width;
    for (int64_t cx = left; cx < right; ++cx) {
      if (from[cx - x] == 0) continue;
      uint32_t blended = 0xFF000000u;
      for (const int shift : {16, 8, 0}) {
        const uint32_t src = (color >> shift) & 0xFF;
        const uint32_t dst = (to[cx] >> shift) & 0xFF;
        blended |= ((src * a + dst * (255 - a) + 127) / 255) << shift;
      }
      to[cx] = blended;
    }
  }
}

}  // namespace ostravik
