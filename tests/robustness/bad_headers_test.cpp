// Headers that crash the decoding libraries are refused before they get there;
// headers the game's own files have still pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/fixtures.h"
#include "platform/sdl/image/image_header.h"
#include "platform/sdl/sound/sound_header.h"

namespace ostravik {
namespace {

using Bytes = std::vector<uint8_t>;

// An 8 x 6 GIF: no colour tables, one frame of a few LZW codes.
Bytes Gif() {
  return {'G', 'I', 'F', '8', '9', 'a', 8, 0, 6, 0, 0,    0,    0, 0x2C, 0,
          0,   0,   0,   8,   0,   6,   0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
}

TEST(BadHeadersTest, AGifIsAsLargeAsItsFirstFrame) {
  Bytes gif = Gif();
  gif[18] = 200;  // frame width, past the screen's 8
  gif[20] = 100;  // frame height
  const ImageHeader header = ReadImageHeader(gif);
  ASSERT_TRUE(header.ok) << header.problem;
  EXPECT_EQ(header.width, 200);
  EXPECT_EQ(header.height, 100);
}

// A page knows a picture's first bytes before its file has come: a PNG's
// first chunk tells its sides, while the whole check wants every chunk.
TEST(BadHeadersTest, APngsSidesComeFromItsFirstChunkAlone) {
  testing::TempFolder folder;
  testing::WritePng(folder / "a.png", 7, 5, std::vector<uint32_t>(7 * 5, testing::Opaque));
  const Bytes png = testing::ReadBytes(folder / "a.png");
  const std::span<const uint8_t> start(png.data(), 32);
  const ImageHeader sides = ReadImageSides(start);
  ASSERT_TRUE(sides.ok) << sides.problem;
  EXPECT_EQ(sides.width, 7);
  EXPECT_EQ(sides.height, 5);
  EXPECT_FALSE(ReadImageHeader(start).ok);
  EXPECT_TRUE(ReadImageHeader(png).ok);
}

// An ID3v2 header claiming `claimed` bytes of tag (below 16384), in a file of `total` bytes.
Bytes Tagged(uint8_t flags, uint32_t claimed, size_t total) {
  Bytes file = {'I',
                'D',
                '3',
                4,
                0,
                flags,
                0,
                0,
                static_cast<uint8_t>(claimed >> 7),
                static_cast<uint8_t>(claimed & 0x7F)};
  file.resize(total, 0xFF);
  return file;
}

TEST(BadHeadersTest, AudioStartsPastTheId3Tag) {
  const struct {
    const char* name;
    Bytes file;
    std::optional<size_t> start;
  } cases[] = {
      {"no tag", {0xFF, 0xFB, 0x90, 0x00}, 0},
      {"tag of 130 bytes", Tagged(0, 130, 200), 140},
      {"tag filling the file", Tagged(0, 130, 140), 140},
      {"tag with a footer", Tagged(0x10, 2, 30), 22},
      {"tag one byte longer than the file", Tagged(0, 130, 139), std::nullopt},
      {"footer past the end", Tagged(0x10, 2, 21), std::nullopt},
      {"tag header cut short", {'I', 'D', '3', 3, 0}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(AudioStart(c.file), c.start) << c.name;
}

// MP3s whose tags overran the mixer's buffers: the audio after them plays.
// A sound file with a sound tag loads without a word.
struct TaggedSound {
  const char* file;
  bool quiet;  // the fuzzed files' audio is broken too, and libmpg123 says so
};

class TaggedSoundTest : public testing::KitTest,
                        public ::testing::WithParamInterface<TaggedSound> {};

TEST_P(TaggedSoundTest, Loads) {
  const std::string file = std::string(OSTRAVIK_FUZZ_CORPUS "/sound/") + GetParam().file;
  ::testing::internal::CaptureStderr();
  EXPECT_NE(kit->LoadSoundFile(file.c_str()), -1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (GetParam().quiet) {
    EXPECT_EQ(said, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Files, TaggedSoundTest,
                         ::testing::Values(TaggedSound{"stereo_tagged.mp3", true},
                                           TaggedSound{"id3_frame_past_tag", false},
                                           TaggedSound{"id3_text_unterminated", false}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace ostravik
