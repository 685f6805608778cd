/*
 * Turns decoded pixels, either 32-bit ARGB or palette indices, into pictures that store only the
 * box around what is visible and show it through pixman views. Cutting gathers the colours and any
 * use of the key, trims the box, copies it, and leaves out the straight pixels where the
 * premultiplied ones imply them. The views point into the picture's own arrays and palette, which
 * must therefore stay in place and outlive them. One straight value stands for all the space
 * trimmed away, so that the whole picture can be rebuilt for an opaque draw.
 */
#include "platform/sdl/image/picture.h"

#include <algorithm>
#include <cstdint>

namespace ostravik {
namespace {

// The image borrows `pixels` and never frees them; `stride` is in bytes. Nearest filtering keeps a
// scaled draw from blending visible pixels with clear neighbours.
PixmanImage ViewOf(pixman_format_code_t format, void* pixels, const Box& box, int stride) {
  PixmanImage image(pixman_image_create_bits(format, box.width, box.height,
                                             static_cast<uint32_t*>(pixels), stride));
  pixman_image_set_filter(image.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
  return image;
}

// pixman keeps the address of `table` instead of copying it, so the table must outlive the image.
PixmanImage IndexedViewOf(std::vector<uint8_t>& indices, const Box& box,
                          const pixman_indexed_t& table) {
  PixmanImage image = ViewOf(PIXMAN_c8, indices.data(), box, IndexStride(box.width));
  pixman_image_set_indexed(image.get(), &table);
  return image;
}

// Rounds each channel to nearest: 0xFF at alpha 0x80 gives (255 * 128 + 127) / 255 = 128. At alpha
// 0xFF the pixel comes back unchanged.
uint32_t Premultiply(uint32_t argb) {
  const uint32_t a = argb >> 24;
  auto channel = [&](int shift) { return ((((argb >> shift) & 0xFF) * a + 127) / 255) << shift; };
  return (a << 24) | channel(16) | channel(8) | channel(0);
}

// Zero means clear and nothing else, since a pixel with alpha keeps that alpha. `rgb_key` must
// have its top byte cleared, or no pixel matches.
uint32_t Keyed(uint32_t argb, uint32_t rgb_key) {
  return (argb & 0xFFFFFF) == rgb_key ? 0 : Premultiply(argb);
}

bool Inside(const Box& box, int x, int y) {
  return x >= box.left && x < box.left + box.width && y >= box.top && y < box.top + box.height;
}

// The smallest box around every pixel whose premultiplied value is not zero,
// if every pixel outside it has the same straight value (returned in
// `outside`); else the whole picture. The first pixel alone when all are clear.
template <typename Premultiplied, typename Straight>
Box TrimmedBox(int width, int height, Premultiplied premultiplied, Straight straight,
               uint32_t& outside) {
  // `right` and `bottom` are exclusive: visible pixels at (1, 1) and (2, 1) alone give left 1,
  // right 3, top 1, bottom 2, and so the box {1, 1, 2, 1}.
  int left = width, top = height, right = 0, bottom = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (premultiplied(x, y) == 0) continue;
      left = std::min(left, x), right = std::max(right, x + 1);
      top = std::min(top, y), bottom = std::max(bottom, y + 1);
    }
  }
  const Box whole{0, 0, width, height};
  const Box box = left < right ? Box{left, top, right - left, bottom - top} : Box{0, 0, 1, 1};
  // A box that covers the whole picture leaves `outside` as the caller set it.
  bool found = false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (Inside(box, x, y)) continue;
      const uint32_t pixel = straight(x, y);
      if (found && pixel != outside) return whole;
      outside = pixel, found = true;
    }
  }
  return box;
}

// Rows `stride` apart, padded with zeros; never cleared first, as large
// pictures would pay for it in page faults at load time.
template <typename Pixel>
std::vector<Pixel> CopyBox(const Pixel* pixels, size_t pitch, const Box& box, size_t stride) {
  std::vector<Pixel> out;
  out.reserve(stride * box.height);
  for (int y = 0; y < box.height; ++y) {
    const Pixel* row = pixels + (box.top + y) * pitch + box.left;
    out.insert(out.end(), row, row + box.width);
    // `stride` must not be below the box's width, as the difference is unsigned. Five indices at a
    // stride of 8 get three zeros.
    out.resize(out.size() + (stride - box.width));
  }
  return out;
}

// Whether every visible pixel is opaque and every clear one has the same
// straight value (`clear`, fixed already when the picture was trimmed): then
// the straight pixels follow from the premultiplied ones.
bool StraightFollows(const std::vector<uint32_t>& straight,
                     const std::vector<uint32_t>& premultiplied, bool trimmed, uint32_t& clear) {
  bool clear_known = trimmed;
  for (size_t i = 0; i < straight.size(); ++i) {
    const uint32_t shown = premultiplied[i];
    // Premultiplying a translucent pixel rounds its colour, so its straight value could not be
    // recovered.
    if (shown != 0 && (shown >> 24 != 0xFF || straight[i] != shown)) return false;
    if (shown != 0) continue;
    if (clear_known && straight[i] != clear) return false;
    // Untrimmed, the first clear pixel sets the value that the later ones must match; trimmed,
    // this changes nothing.
    clear = straight[i], clear_known = true;
  }
  return true;
}

}  // namespace

std::shared_ptr<const Palette> MakePalette(const uint32_t (&argb)[256], Color key) {
  auto palette = std::make_shared<Palette>();
  palette->straight.color = 1;
  palette->premultiplied.color = 1;
  for (int i = 0; i < 256; ++i) {
    palette->argb[i] = argb[i];
    // Full alpha makes the indexed straight view read like x8r8g8b8, whatever alpha was decoded.
    palette->straight.rgba[i] = 0xFF000000u | argb[i];
    const uint32_t premultiplied = Keyed(argb[i], key & 0xFFFFFF);
    palette->premultiplied.rgba[i] = premultiplied;
    const uint32_t alpha = premultiplied >> 24;
    // All 256 entries count, so even a translucent one that no pixel uses makes the palette not
    // binary.
    palette->binary = palette->binary && (alpha == 0 || alpha == 0xFF);
  }
  return palette;
}

// The views take addresses inside the vectors, so the members must be declared with the vectors
// first; that order also destroys the views before the pixels.
Picture::Picture(int width, int height, Box box, uint32_t outside, std::vector<uint32_t> straight,
                 std::vector<uint32_t> premultiplied)
    : width_(width),
      height_(height),
      box_(box),
      outside_(outside),
      straight_pixels_(std::move(straight)),
      premultiplied_pixels_(std::move(premultiplied)),
      straight_(StraightView()),
      premultiplied_(ViewOf(PIXMAN_a8r8g8b8, PremultipliedData(), box_, box_.width * 4)),
      straight_turned_(StraightView()),
      premultiplied_turned_(ViewOf(PIXMAN_a8r8g8b8, PremultipliedData(), box_, box_.width * 4)) {}

// Null tells Opaque() that the straight pixels were left out and have to be rebuilt.
PixmanImage Picture::StraightView() {
  if (straight_pixels_.empty()) return nullptr;
  return ViewOf(PIXMAN_x8r8g8b8, straight_pixels_.data(), box_, box_.width * 4);
}

uint32_t* Picture::PremultipliedData() {
  return premultiplied_pixels_.empty() ? straight_pixels_.data() : premultiplied_pixels_.data();
}

// The initialisers read `indices_` and `palette_`, not the parameters, which have been moved from
// by then. Holding the palette keeps alive the tables that the views point to.
Picture::Picture(int width, int height, Box box, uint32_t outside, std::vector<uint8_t> indices,
                 std::shared_ptr<const Palette> palette)
    : width_(width),
      height_(height),
      box_(box),
      outside_(outside),
      indices_(std::move(indices)),
      palette_(std::move(palette)),
      straight_(IndexedViewOf(indices_, box_, palette_->straight)),
      premultiplied_(IndexedViewOf(indices_, box_, palette_->premultiplied)),
      straight_turned_(IndexedViewOf(indices_, box_, palette_->straight)),
      premultiplied_turned_(IndexedViewOf(indices_, box_, palette_->premultiplied)) {}

std::vector<uint32_t> Picture::WholeStraight() const {
  std::vector<uint32_t> whole(static_cast<size_t>(width_) * height_, outside_);
  // Index rows are padded to whole words, 32-bit rows are not.
  const size_t stride = palette_ ? IndexStride(box_.width) : box_.width;
  for (int y = 0; y < box_.height; ++y) {
    uint32_t* out = whole.data() + static_cast<size_t>(box_.top + y) * width_ + box_.left;
    for (int x = 0; x < box_.width; ++x) {
      const size_t at = y * stride + x;
      // With the straight pixels left out, a premultiplied pixel that is not zero is opaque and
      // equals its straight value.
      out[x] = palette_                    ? palette_->argb[indices_[at]]
               : !straight_pixels_.empty() ? straight_pixels_[at]
               : premultiplied_pixels_[at] ? premultiplied_pixels_[at]
                                           : outside_;
    }
  }
  return whole;
}

void Picture::FindVisibleParts() {
  if (palette_) {
    // Without spans the picture still draws through its views, so a translucent palette or a very
    // wide box just leaves `spans_` null.
    if (palette_->binary && box_.width <= UINT16_MAX) {
      spans_ = std::make_unique<VisibleSpans>(indices_.data(), IndexStride(box_.width), box_.width,
                                              box_.height, palette_->premultiplied.rgba);
    }
    return;
  }
  auto segments =
      std::make_unique<VisibleSegments>(premultiplied_pixels(), box_.width, box_.height);
  if (segments->worthwhile()) segments_ = std::move(segments);
}

Picture& Picture::Opaque() {
  // An untrimmed picture may lack straight pixels too; its premultiplied ones hold zero where an
  // opaque draw must show the clear colour.
  if (!trimmed() && straight_) return *this;
  if (!opaque_) {
    // The copy is untrimmed and has a straight view, so its own Opaque() returns itself. It lives
    // as long as this picture.
    opaque_ = std::make_unique<Picture>(width_, height_, Box{0, 0, width_, height_}, outside_,
                                        WholeStraight(), std::vector<uint32_t>());
  }
  return *opaque_;
}

std::shared_ptr<Picture> CutPicture(const uint32_t* argb, int pitch, int width, int height,
                                    Color key, ColourSet& colours, bool& key_seen) {
  const uint32_t rgb_key = key & 0xFFFFFF;
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = argb + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = row[x];
      const bool visible = (pixel >> 24) != 0;
      if (visible) colours.Add(pixel);
      // Only ever set, never reset, so one flag can gather over several cuts. A fully transparent
      // pixel of the key's colour does not count, as the key changes nothing there.
      key_seen = key_seen || (visible && (pixel & 0xFFFFFF) == rgb_key);
    }
  }
  // A keyed pixel is not zero exactly when it has alpha and not the key's colour.
  const auto at = [&](int x, int y) { return argb[static_cast<size_t>(y) * pitch + x]; };
  uint32_t outside = 0;
  const Box box = TrimmedBox(
      width, height,
      [&](int x, int y) { return (at(x, y) >> 24) != 0 && (at(x, y) & 0xFFFFFF) != rgb_key; }, at,
      outside);
  std::vector<uint32_t> straight = CopyBox(argb, pitch, box, box.width);
  // Opaque pixels without the key's colour premultiply to themselves: one copy serves both.
  const bool premultiplied_same =
      std::all_of(straight.begin(), straight.end(), [&](uint32_t pixel) {
        // The second test admits pixels such as 0, which is clear already. An opaque pixel of the
        // key's colour fails both.
        return ((pixel >> 24) == 0xFF && (pixel & 0xFFFFFF) != rgb_key) ||
               Keyed(pixel, rgb_key) == pixel;
      });
  std::vector<uint32_t> premultiplied_box;
  if (!premultiplied_same) {
    premultiplied_box.reserve(straight.size());
    for (const uint32_t pixel : straight) premultiplied_box.push_back(Keyed(pixel, rgb_key));
    // With key 0xFF00FF, the straight pixels 0xFF102030 and 0xFFFF00FF premultiply to 0xFF102030
    // and 0. The straight copy is dropped and `outside` becomes 0xFFFF00FF.
    if (StraightFollows(straight, premultiplied_box, box != Box{0, 0, width, height}, outside)) {
      straight = {};
    }
  }
  auto picture = std::make_shared<Picture>(width, height, box, outside, std::move(straight),
                                           std::move(premultiplied_box));
  picture->FindVisibleParts();
  return picture;
}

// `palette` must have been made with the same `key`: its premultiplied table does the keying, and
// `key` here only decides `key_seen`.
std::shared_ptr<Picture> CutIndexedPicture(const uint8_t* indices, int pitch, int width, int height,
                                           std::shared_ptr<const Palette> palette, Color key,
                                           ColourSet& colours, bool& key_seen) {
  // Marking entries first adds each colour once instead of once a pixel, and keeps unused entries
  // out of `colours` and `key_seen`.
  bool used[256] = {};
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = indices + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < width; ++x) used[row[x]] = true;
  }
  for (int i = 0; i < 256; ++i) {
    const uint32_t argb = palette->argb[i];
    if (!used[i] || (argb >> 24) == 0) continue;
    colours.Add(argb);
    key_seen = key_seen || ((argb ^ key) & 0xFFFFFF) == 0;
  }
  const auto at = [&](int x, int y) { return indices[static_cast<size_t>(y) * pitch + x]; };
  uint32_t outside = 0;
  // Clear pixels are compared by colour, not index, so two entries of equal ARGB still allow
  // trimming.
  const Box box = TrimmedBox(
      width, height, [&](int x, int y) { return palette->premultiplied.rgba[at(x, y)]; },
      [&](int x, int y) { return palette->argb[at(x, y)]; }, outside);
  auto picture = std::make_shared<Picture>(width, height, box, outside,
                                           CopyBox(indices, pitch, box, IndexStride(box.width)),
                                           std::move(palette));
  picture->FindVisibleParts();
  return picture;
}

}  // namespace ostravik
