/*
 * Recognises a picture by its leading bytes and walks that format's own structure just far enough
 * to find the sides. Both entry points go through Read, which picks the reader. The readers fetch
 * numbers with BigEndian and LittleEndian, whose empty result means the bytes end too soon, and
 * hand the sides to Check for the bounds. Only for a PNG do the entry points differ:
 * ReadImageHeader also verifies its chunks. A refusal carries its reason and zero sides.
 */
#include "platform/sdl/image/image_header.h"

#include <cstdlib>
#include <optional>

namespace ostravik {
namespace {

using Bytes = std::span<const uint8_t>;

std::optional<uint32_t> BigEndian(Bytes b, size_t at, int size) {
  if (at + size > b.size()) return std::nullopt;
  uint32_t v = 0;
  for (int i = 0; i < size; ++i) v = (v << 8) | b[at + i];
  return v;
}

// Goes from the last byte down, so the first ends up lowest: 80 02 gives 0x0280, or 640.
std::optional<uint32_t> LittleEndian(Bytes b, size_t at, int size) {
  if (at + size > b.size()) return std::nullopt;
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

bool StartsWith(Bytes b, std::initializer_list<uint8_t> magic) {
  if (b.size() < magic.size()) return false;
  size_t i = 0;
  for (uint8_t m : magic) {
    if (b[i++] != m) return false;
  }
  return true;
}

ImageHeader Refuse(const char* why) { return {false, why, 0, 0}; }

// Takes 64-bit sides so that an unsigned 32-bit one, such as 0xFFFFFFFF from a PNG, is refused as
// too large instead of turning negative; the casts to int come only after the bounds hold.
ImageHeader Check(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) return Refuse("corrupt header (empty picture)");
  if (width > MaxImageSide || height > MaxImageSide) {
    return {false,
            "picture too large (" + std::to_string(width) + " x " + std::to_string(height) +
                ", at most " + std::to_string(MaxImageSide) + " per side)",
            0, 0};
  }
  return {true, "", static_cast<int>(width), static_cast<int>(height)};
}

// The caller must have checked that the range lies inside b. The term 0u - (crc & 1) is all ones
// when the low bit is set and zero otherwise, so the polynomial is applied without a branch.
uint32_t Crc32(Bytes b, size_t at, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = at; i < at + size; ++i) {
    crc ^= b[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// Every chunk whole and with its checksum right, up to IEND. The decoder
// would find the same faults, but only after printing its own complaint.
const char* PngChunksProblem(Bytes b) {
  size_t at = 8;
  for (;;) {
    const auto length = BigEndian(b, at, 4);
    // The 12 bytes are length, type and checksum around the data. This test also covers the reads
    // below, so stored is never empty. An IHDR of 13 data bytes at 8 puts the next chunk at 33.
    if (!length || at + 12 + *length > b.size()) return "truncated PNG file";
    const auto stored = BigEndian(b, at + 8 + *length, 4);
    // The checksum covers the type and the data, but not the length.
    if (Crc32(b, at + 4, 4 + *length) != *stored) return "damaged PNG chunk (checksum mismatch)";
    if (b[at + 4] == 'I' && b[at + 5] == 'E' && b[at + 6] == 'N' && b[at + 7] == 'D') {
      return nullptr;
    }
    at += 12 + *length;
  }
}

ImageHeader ReadPng(Bytes b, bool whole_file) {
  // The IHDR chunk comes first: width and height at bytes 16 and 20.
  const auto w = BigEndian(b, 16, 4);
  const auto h = BigEndian(b, 20, 4);
  if (!w || !h) return Refuse("truncated PNG header");
  const ImageHeader header = Check(*w, *h);
  if (!header.ok || !whole_file) return header;
  if (const char* problem = PngChunksProblem(b)) return Refuse(problem);
  return header;
}

ImageHeader ReadBmp(Bytes b) {
  const auto info_size = LittleEndian(b, 14, 4);
  if (!info_size) return Refuse("truncated BMP header");
  if (*info_size == 12) {  // the old OS/2 header with 16-bit sides
    const auto w = LittleEndian(b, 18, 2);
    const auto h = LittleEndian(b, 20, 2);
    if (!w || !h) return Refuse("truncated BMP header");
    return Check(*w, *h);
  }
  // Both sides are signed here: a negative width is refused by Check, while the height is widened
  // before abs because -2147483648 has no positive 32-bit counterpart.
  const auto w = LittleEndian(b, 18, 4);
  const auto h = LittleEndian(b, 22, 4);
  if (!w || !h) return Refuse("truncated BMP header");
  // A negative height marks a top-down picture.
  return Check(static_cast<int32_t>(*w), std::abs(static_cast<int64_t>(static_cast<int32_t>(*h))));
}

ImageHeader ReadGif(Bytes b) {
  const auto screen_w = LittleEndian(b, 6, 2);
  const auto screen_h = LittleEndian(b, 8, 2);
  const auto flags = BigEndian(b, 10, 1);
  if (!screen_w || !screen_h || !flags) return Refuse("truncated GIF header");
  ImageHeader screen = Check(*screen_w, *screen_h);
  if (!screen.ok) return screen;
  // The decoder gives the first frame alone, at the frame's own size, which
  // may be more than the screen's.
  size_t at = 13;
  // Skips the global colour table, three bytes a colour: low flag bits of 7 give 3 << 8, or 768
  // bytes for 256 colours.
  if (*flags & 0x80) at += 3u << ((*flags & 7) + 1);
  while (at < b.size()) {
    if (b[at] == 0x2C) {
      const auto w = LittleEndian(b, at + 5, 2);
      const auto h = LittleEndian(b, at + 7, 2);
      if (!w || !h) return Refuse("truncated GIF frame header");
      return Check(*w, *h);
    }
    if (b[at] != 0x21) return Refuse("corrupt GIF block");
    at += 2;  // introducer and label, then sub-blocks up to an empty one
    while (at < b.size() && b[at] != 0) at += b[at] + 1u;
    // Steps over the empty sub-block's zero byte to the next block.
    ++at;
  }
  return Refuse("GIF without a picture");
}

// C4, C8 and CC lie in the range of the frame markers but do not start a frame.
bool IsJpegFrameMarker(uint8_t m) {
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

ImageHeader ReadJpeg(Bytes b) {
  size_t at = 2;
  while (at + 1 < b.size()) {
    if (b[at] != 0xFF) return Refuse("corrupt JPEG marker");
    const uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length follows
      at += 2;
      continue;
    }
    if (IsJpegFrameMarker(marker)) {
      // Height comes before width, after the marker, the length and one byte of sample precision.
      const auto h = BigEndian(b, at + 5, 2);
      const auto w = BigEndian(b, at + 7, 2);
      if (!w || !h) return Refuse("truncated JPEG frame header");
      return Check(*w, *h);
    }
    const auto length = BigEndian(b, at + 2, 2);
    if (!length || *length < 2) return Refuse("corrupt JPEG segment");
    // The length counts its own two bytes but not the marker's, so a length of 16 moves on by 18.
    // A length under 2 was refused above.
    at += 2 + *length;
  }
  return Refuse("JPEG without a frame header");
}

// Sets the format on refused headers too.
ImageHeader Of(ImageFormat format, ImageHeader header) {
  header.format = format;
  return header;
}

ImageHeader Read(std::span<const uint8_t> file, bool whole_file) {
  if (file.empty()) return Refuse("empty file");
  if (StartsWith(file, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) {
    return Of(ImageFormat::Png, ReadPng(file, whole_file));
  }
  if (StartsWith(file, {0xFF, 0xD8})) return Of(ImageFormat::Jpeg, ReadJpeg(file));
  if (StartsWith(file, {'B', 'M'})) return Of(ImageFormat::Bmp, ReadBmp(file));
  if (StartsWith(file, {'G', 'I', 'F', '8'})) return Of(ImageFormat::Gif, ReadGif(file));
  return Refuse("not a PNG, JPEG, BMP or GIF picture");
}

}  // namespace

ImageHeader ReadImageHeader(std::span<const uint8_t> file) { return Read(file, true); }

ImageHeader ReadImageSides(std::span<const uint8_t> start) { return Read(start, false); }

}  // namespace ostravik
