// GIF's first frame through giflib: which colour every index shows, where
// interlaced rows land, and what a damaged file gives.
#include "platform/sdl/image/gif_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/files/read_file.h"
#include "platform/sdl/image/image_decoder.h"

namespace ostravik {
namespace {

using Bytes = std::vector<uint8_t>;

// The LZW stream of `indices` at a code size of 4: a clear code before the
// table would grow, so every code stays five bits wide.
Bytes Lzw(const std::vector<uint8_t>& indices) {
  constexpr int Clear = 16, End = 17, Width = 5;
  std::vector<int> codes = {Clear};
  for (size_t i = 0; i < indices.size(); ++i) {
    if (i > 0 && i % 12 == 0) codes.push_back(Clear);
    codes.push_back(indices[i]);
  }
  codes.push_back(End);
  Bytes packed;
  uint32_t bits = 0;
  int count = 0;
  for (int code : codes) {
    bits |= static_cast<uint32_t>(code) << count;
    for (count += Width; count >= 8; count -= 8, bits >>= 8) packed.push_back(bits & 0xFF);
  }
  if (count > 0) packed.push_back(bits & 0xFF);
  Bytes blocks = {4};
  for (size_t at = 0; at < packed.size(); at += 255) {
    const size_t size = std::min<size_t>(255, packed.size() - at);
    blocks.push_back(static_cast<uint8_t>(size));
    blocks.insert(blocks.end(), packed.begin() + at, packed.begin() + at + size);
  }
  blocks.push_back(0);
  return blocks;
}

// A colour table of `count` entries (a power of two from 2), entry i being 0x0i0i0i plus `base`.
Bytes Table(int count, uint8_t base) {
  Bytes table;
  for (int i = 0; i < count; ++i) table.insert(table.end(), 3, static_cast<uint8_t>(base + i));
  return table;
}

uint8_t TableFlag(const Bytes& table) {
  int bits = 0;
  while ((2 << bits) < static_cast<int>(table.size() / 3)) ++bits;
  return static_cast<uint8_t>(0x80 | bits);
}

struct GifParts {
  int width = 4, height = 3;
  std::vector<uint8_t> indices = {};
  Bytes global = {}, local = {};
  uint8_t screen_size_bits = 0;       // the global table's size bits when there is none
  std::vector<int> transparent = {};  // one graphic control block each; -1 names none
  bool interlaced = false;
};

Bytes Gif(const GifParts& p) {
  const auto w = static_cast<uint8_t>(p.width), h = static_cast<uint8_t>(p.height);
  Bytes gif = {'G',
               'I',
               'F',
               '8',
               '9',
               'a',
               w,
               0,
               h,
               0,
               p.global.empty() ? p.screen_size_bits : TableFlag(p.global),
               0,
               0};
  gif.insert(gif.end(), p.global.begin(), p.global.end());
  for (int index : p.transparent) {
    gif.insert(gif.end(), {0x21, 0xF9, 4, static_cast<uint8_t>(index >= 0 ? 1 : 0), 0, 0,
                           static_cast<uint8_t>(index >= 0 ? index : 0), 0});
  }
  uint8_t flags = p.local.empty() ? 0 : TableFlag(p.local);
  if (p.interlaced) flags |= 0x40;
  gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, w, 0, h, 0, flags});
  gif.insert(gif.end(), p.local.begin(), p.local.end());
  const Bytes data = Lzw(p.indices);
  gif.insert(gif.end(), data.begin(), data.end());
  gif.push_back(0x3B);
  return gif;
}

std::vector<uint8_t> Counting(int count) {
  std::vector<uint8_t> indices(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) indices[i] = static_cast<uint8_t>(i % 16);
  return indices;
}

constexpr uint32_t Grey(uint32_t level) { return 0xFF000000u | level * 0x010101u; }

// What the kit showed for GIFs when SDL_image decoded them, pixel for pixel.
TEST(GifDecoderTest, EveryIndexShowsTheColourItAlwaysHas) {
  const struct {
    const char* name;
    GifParts parts;
    std::vector<std::pair<int, uint32_t>> argb;  // index, colour
  } cases[] = {
      {"global table",
       {.indices = Counting(12), .global = Table(4, 10)},
       {{0, Grey(10)}, {3, Grey(13)}, {4, 0xFFFFFFFF}, {255, 0xFFFFFFFF}}},
      {"local table over the global one",
       {.indices = Counting(12), .global = Table(4, 10), .local = Table(2, 50)},
       {{0, Grey(50)}, {1, Grey(51)}, {2, 0xFFFFFFFF}}},
      {"transparent index keeps its colour",
       {.indices = Counting(12), .global = Table(4, 10), .transparent = {2}},
       {{1, Grey(11)}, {2, Grey(12) & 0xFFFFFF}, {3, Grey(13)}}},
      {"transparent index past the table",
       {.indices = Counting(12), .global = Table(4, 10), .transparent = {9}},
       {{3, Grey(13)}, {9, 0x00FFFFFF}}},
      {"the last control block before the frame counts",
       {.indices = Counting(12), .global = Table(4, 10), .transparent = {1, 3}},
       {{1, Grey(11)}, {3, Grey(13) & 0xFFFFFF}}},
      {"a control block without transparency changes nothing",
       {.indices = Counting(12), .global = Table(4, 10), .transparent = {1, -1}},
       {{1, Grey(11) & 0xFFFFFF}, {2, Grey(12)}}},
      {"no table: black as far as the screen's size bits reach",
       {.indices = Counting(12), .screen_size_bits = 2, .transparent = {0}},
       {{0, 0}, {7, 0xFF000000}, {8, 0xFFFFFFFF}}},
  };
  for (const auto& c : cases) {
    const GifFrame frame = DecodeGifFrame(Gif(c.parts));
    ASSERT_EQ(frame.problem, "") << c.name;
    EXPECT_EQ(frame.indices, c.parts.indices) << c.name;
    for (const auto& [index, argb] : c.argb) {
      EXPECT_EQ(frame.argb[index], argb) << c.name << ", index " << index;
    }
  }
}

TEST(GifDecoderTest, InterlacedRowsLandWhereTheyBelong) {
  // Stored as rows 0, 8 | 4 | 2, 6 | 1, 3, 5, 7, 9 of a 3 x 10 frame.
  constexpr int Stored[] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
  GifParts parts{.width = 3, .height = 10, .global = Table(16, 0), .interlaced = true};
  for (int row : Stored) parts.indices.insert(parts.indices.end(), 3, static_cast<uint8_t>(row));
  const GifFrame frame = DecodeGifFrame(Gif(parts));
  ASSERT_EQ(frame.problem, "");
  ASSERT_EQ(frame.indices.size(), 30u);
  for (int row = 0; row < 10; ++row) EXPECT_EQ(frame.indices[row * 3 + 1], row) << row;
}

Bytes ReadCorpus(const std::string& name) {
  std::string problem;
  const auto bytes = ReadWholeFile(std::string(OSTRAVIK_FUZZ_CORPUS "/image/") + name, problem);
  return bytes ? *bytes : Bytes{};
}

Bytes WithByte(Bytes bytes, size_t at, uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

Bytes Cut(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

// Files that once crashed a GIF reader, and damage a drop-in file may have:
// refused with one reason, or decoded at the frame's size.
TEST(GifDecoderTest, DamagedFilesAreRefusedOrDecodedWhole) {
  const Bytes fine = Gif({.indices = Counting(12), .global = Table(4, 10)});
  const size_t code_size_at = fine.size() - 1 - Lzw(Counting(12)).size();
  const struct {
    const char* name;
    Bytes file;
    std::optional<std::pair<int, int>> size;  // nothing: refused
  } cases[] = {
      {"codes that define each other in a loop", ReadCorpus("gif_lzw_loop"), std::nullopt},
      {"LZW code size 0", ReadCorpus("gif_lzw_code_size_0"), std::nullopt},
      {"LZW code size 0 here", WithByte(fine, code_size_at, 0), std::nullopt},
      {"LZW code size 9", WithByte(fine, code_size_at, 9), std::nullopt},
      {"LZW code size 12", WithByte(fine, code_size_at, 12), std::nullopt},
      {"cut inside the pixels", Cut(fine, fine.size() - 6), std::nullopt},
      {"cut inside the colour table", Cut(fine, 16), std::nullopt},
      {"no frame", Cut(fine, 25), std::nullopt},
      {"whole", fine, std::pair{4, 3}},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.file.empty()) << c.name;
    const GifFrame frame = DecodeGifFrame(c.file);
    if (!c.size) {
      EXPECT_NE(frame.problem, "") << c.name;
      EXPECT_EQ(frame.problem.find('\n'), std::string::npos) << c.name;
      EXPECT_TRUE(frame.indices.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(frame.problem, "") << c.name;
    EXPECT_EQ(std::pair(frame.width, frame.height), *c.size) << c.name;
    EXPECT_EQ(frame.indices.size(), static_cast<size_t>(frame.width) * frame.height) << c.name;
  }
}

// The kit's path from a GIF: palette indices cut into cells, the transparent
// index clear and the colour key on top of it.
TEST(GifDecoderTest, SheetsAreCutFromTheFrameUnderTheKey) {
  GifParts parts{.width = 4, .height = 2, .global = Table(4, 10), .transparent = {0}};
  parts.indices = {0, 1, 2, 3, 3, 2, 1, 0};
  const Decoded decoded = DecodeImage(Gif(parts), 0x0C0C0C, {4, 2, 2, 2, 1});
  ASSERT_NE(decoded.sheet, nullptr) << decoded.problem;
  ASSERT_EQ(decoded.sheet->cells.size(), 4u);
  const std::vector<uint32_t> expected[] = {{Grey(10) & 0xFFFFFF, Grey(11)},
                                            {Grey(12), Grey(13)},
                                            {Grey(13), Grey(12)},
                                            {Grey(11), Grey(10) & 0xFFFFFF}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(decoded.sheet->cells[i]->WholeStraight(), expected[i]) << "cell " << i;
  }
  EXPECT_TRUE(decoded.sheet->key_seen);
  // Drawn, the transparent index and the key's colour are clear, the rest opaque.
  const Palette* palette = decoded.sheet->cells[1]->palette();
  ASSERT_NE(palette, nullptr);
  const uint32_t drawn[] = {0, Grey(11), 0, Grey(13)};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(palette->premultiplied.rgba[i], drawn[i]) << i;
}

}  // namespace
}  // namespace ostravik
