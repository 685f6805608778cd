// Headers that crash the decoding libraries are refused before they get there;
// headers the game's own files have still pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/image_header.h"
#include "platform/sdl/read_file.h"
#include "platform/fixtures.h"
#include "platform/sdl/sound_header.h"

namespace ostravik {
namespace {

using Bytes = std::vector<uint8_t>;

// An 8 x 6 GIF: no colour tables, one frame, the given LZW code size, then data.
Bytes Gif(uint8_t code_size, uint8_t frame_flags = 0) {
  Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 8, 0, 6, 0, 0, 0, 0,
               0x2C, 0, 0, 0, 0, 8, 0, 6, 0, frame_flags};
  if (frame_flags & 0x80) gif.insert(gif.end(), 6, 0);  // a local table of two colours
  gif.insert(gif.end(), {code_size, 2, 0x44, 0x01, 0, 0x3B});
  return gif;
}

TEST(BadHeadersTest, GifFramesNeedAnLzwCodeSizeFromTwoToEight) {
  const struct {
    Bytes gif;
    bool ok;
  } cases[] = {
      {Gif(0), false}, {Gif(1), false},     {Gif(2), true},        {Gif(8), true},
      {Gif(9), false}, {Gif(2, 0x80), true}, {Gif(0, 0x80), false},
  };
  for (const auto& c : cases) {
    const ImageHeader header = ReadImageHeader(c.gif);
    EXPECT_EQ(header.ok, c.ok) << "code size byte " << int{c.gif[c.gif.size() - 6]} << ": "
                               << header.problem;
  }
  Bytes cut = Gif(2);
  cut.resize(23);  // the frame ends before its code size
  EXPECT_FALSE(ReadImageHeader(cut).ok);
}

TEST(BadHeadersTest, AGifIsAsLargeAsItsFirstFrame) {
  Bytes gif = Gif(2);
  gif[18] = 200;  // frame width, past the screen's 8
  gif[20] = 100;  // frame height
  const ImageHeader header = ReadImageHeader(gif);
  ASSERT_TRUE(header.ok) << header.problem;
  EXPECT_EQ(header.width, 200);
  EXPECT_EQ(header.height, 100);
}

Bytes ReadCorpus(const std::string& name) {
  std::string problem;
  const auto bytes = ReadWholeFile(std::string(OSTRAVIK_FUZZ_CORPUS "/image/") + name, problem);
  return bytes ? *bytes : Bytes{};
}

// A frame whose codes define each other in a loop: the decoder walks the loop
// until it has written past its stack, unless the frame wants its pixels first.
TEST(BadHeadersTest, GifFramesWhoseCodesLoopAreRefused) {
  Bytes gif = ReadCorpus("gif_lzw_loop");
  ASSERT_EQ(gif.size(), 482u);
  const ImageHeader looping = ReadImageHeader(gif);
  EXPECT_FALSE(looping.ok);
  EXPECT_EQ(looping.problem, "corrupt GIF frame (looping LZW codes)");

  gif[0x32] = 8;  // the frame 8 pixels wide, not 103: done before the loop
  EXPECT_TRUE(ReadImageHeader(gif).ok);

  for (const char* fine : {"sheet.gif", "animated.gif"}) {
    EXPECT_TRUE(ReadImageHeader(ReadCorpus(fine)).ok) << fine;
  }
}

// An ID3v2 header claiming `claimed` bytes of tag (below 16384), in a file of `total` bytes.
Bytes Tagged(uint8_t flags, uint32_t claimed, size_t total) {
  Bytes file = {'I', 'D', '3', 4, 0, flags, 0, 0, static_cast<uint8_t>(claimed >> 7),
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
