// The first frame of a GIF file, read by giflib: the one picture the game
// takes from a GIF, at the frame's own size.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ostravik {

struct GifFrame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;  // width x height palette indices, row by row, top down
  // The straight ARGB colour of every index; the transparent one is clear.
  uint32_t argb[256] = {};
  std::string problem;  // why the frame could not be read; no indices then
};

GifFrame DecodeGifFrame(std::span<const uint8_t> file);

}  // namespace ostravik
