// Headers that crash the decoding libraries are refused before they get there;
// headers the game's own files have still pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/image_header.h"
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

// An ID3v2 tag of the given version holding one frame that claims `claimed` bytes.
Bytes Tag(uint8_t version, uint32_t claimed, uint32_t held, uint8_t flags = 0) {
  const size_t frame_header = version == 2 ? 6 : 10;
  const auto tag_size = static_cast<uint32_t>(frame_header + held);
  Bytes b = {'I', 'D', '3', version, 0, flags, 0, 0, static_cast<uint8_t>(tag_size >> 7),
             static_cast<uint8_t>(tag_size & 0x7F)};
  if (version == 2) {
    b.insert(b.end(), {'T', 'T', '2', static_cast<uint8_t>(claimed >> 16),
                       static_cast<uint8_t>(claimed >> 8), static_cast<uint8_t>(claimed)});
  } else {
    const uint32_t size = version == 4 ? ((claimed & 0x3F80) << 1) | (claimed & 0x7F) : claimed;
    b.insert(b.end(), {'T', 'I', 'T', '2', static_cast<uint8_t>(size >> 24),
                       static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 8),
                       static_cast<uint8_t>(size), 0, 0});
  }
  b.insert(b.end(), held, 'a');
  b.insert(b.end(), {0xFF, 0xFB, 0x90, 0x00});  // where the audio would begin
  return b;
}

TEST(BadHeadersTest, SoundTagFramesMustEndInsideTheTag) {
  const struct {
    const char* name;
    Bytes file;
    bool ok;
  } cases[] = {
      {"no tag", {0xFF, 0xFB, 0x90, 0x00}, true},
      {"v2.3 frame fits", Tag(3, 20, 20), true},
      {"v2.3 frame past the tag", Tag(3, 0x100b00, 20), false},
      {"v2.3 frame one byte over", Tag(3, 21, 20), false},
      {"v2.2 frame past the tag", Tag(2, 300, 20), false},
      {"v2.4 syncsafe frame fits", Tag(4, 200, 200), true},
      {"v2.4 frame past the tag", Tag(4, 201, 200), false},
      {"unsynchronised tag left to the mixer", Tag(3, 0x100b00, 20, 0x80), true},
      {"tag longer than the file", {'I', 'D', '3', 3, 0, 0, 0, 0, 1, 0, 0xFF}, false},
      {"tag header cut short", {'I', 'D', '3', 3, 0}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckSoundTag(c.file).empty(), c.ok) << c.name << ": " << CheckSoundTag(c.file);
  }
}

}  // namespace
}  // namespace ostravik
