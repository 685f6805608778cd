// Reads a picture's size from its file header, so an absurd size is refused
// before any decoder allocates pixels for it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ostravik {

enum class ImageFormat { Png, Jpeg, Bmp, Gif };

struct ImageHeader {
  bool ok = false;
  std::string problem;  // why the header was refused, when !ok
  int width = 0;
  int height = 0;
  ImageFormat format = ImageFormat::Png;
};

// Pictures larger than this on either side are refused.
constexpr int MaxImageSide = 10000;

// Knows PNG, JPEG, BMP and GIF; anything else is refused.
ImageHeader ReadImageHeader(std::span<const uint8_t> file);
// The sides alone, from no more of the file than holds them: a PNG's later
// chunks, which ReadImageHeader checks, are not looked at. For a file still
// on its way; its decoding checks the whole header.
ImageHeader ReadImageSides(std::span<const uint8_t> start);

}  // namespace ostravik
