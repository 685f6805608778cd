#include "platform/sdl/image/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "platform/sdl/image/image_header.h"

namespace ostravik {
namespace {

struct MemoryReader {
  std::span<const uint8_t> file;
  size_t at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  const size_t count =
      std::min(static_cast<size_t>(std::max(wanted, 0)), reader->file.size() - reader->at);
  std::memcpy(out, reader->file.data() + reader->at, count);
  reader->at += count;
  return static_cast<int>(count);
}

struct GifClose {
  void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, GifClose>;

GifFrame Failed(int error) {
  GifFrame frame;
  const char* why = GifErrorString(error);
  frame.problem = std::string("corrupt GIF (") + (why ? why : "unknown error") + ")";
  return frame;
}

// Reads one extension; a graphic control block that names a transparent
// index sets `transparent`, a later one before the frame overriding it.
bool ReadExtension(GifFileType* gif, int& transparent) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4 && (block[1] & 1)) {
    transparent = block[4];
  }
  while (block != nullptr) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

// An interlaced frame stores every eighth row from row 0, then every eighth
// from row 4, every fourth from row 2 and every second from row 1.
bool ReadRows(GifFileType* gif, GifFrame& frame) {
  static constexpr int First[] = {0, 4, 2, 1};
  static constexpr int Step[] = {8, 8, 4, 2};
  const int passes = gif->Image.Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int step = gif->Image.Interlace ? Step[pass] : 1;
    for (int row = gif->Image.Interlace ? First[pass] : 0; row < frame.height; row += step) {
      GifPixelType* line = frame.indices.data() + static_cast<size_t>(row) * frame.width;
      if (DGifGetLine(gif, line, frame.width) == GIF_ERROR) return false;
    }
  }
  return true;
}

// The frame's own table, else the file's. A file with neither shows black
// for as many indices as its screen descriptor's table size names. Indices
// past the table are white, and the transparent index keeps its colour.
void ReadColours(const GifFileType* gif, uint8_t screen_flags, int transparent, GifFrame& frame) {
  std::fill(std::begin(frame.argb), std::end(frame.argb), 0xFFFFFFFFu);
  const ColorMapObject* table = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
  const int count = std::clamp(table ? table->ColorCount : 2 << (screen_flags & 7), 0, 256);
  for (int i = 0; i < count; ++i) {
    const GifColorType c = table ? table->Colors[i] : GifColorType{0, 0, 0};
    frame.argb[i] = 0xFF000000u | (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue;
  }
  if (transparent >= 0) frame.argb[transparent] &= 0x00FFFFFFu;
}

}  // namespace

GifFrame DecodeGifFrame(std::span<const uint8_t> file) {
  MemoryReader reader{file};
  int error = 0;
  const GifFile gif(DGifOpen(&reader, ReadFromMemory, &error));
  if (!gif) return Failed(error);
  int transparent = -1;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return Failed(gif->Error);
    if (type == TERMINATE_RECORD_TYPE) {
      GifFrame frame;
      frame.problem = "GIF without a picture";
      return frame;
    }
    if (type == EXTENSION_RECORD_TYPE && !ReadExtension(gif.get(), transparent)) {
      return Failed(gif->Error);
    }
    if (type == IMAGE_DESC_RECORD_TYPE) break;
  }
  if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return Failed(gif->Error);
  GifFrame frame;
  frame.width = gif->Image.Width;
  frame.height = gif->Image.Height;
  if (frame.width <= 0 || frame.height <= 0 || frame.width > MaxImageSide ||
      frame.height > MaxImageSide) {
    frame.problem = "corrupt GIF (frame of " + std::to_string(frame.width) + " x " +
                    std::to_string(frame.height) + ")";
    return frame;
  }
  frame.indices.resize(static_cast<size_t>(frame.width) * frame.height);
  if (!ReadRows(gif.get(), frame)) return Failed(gif->Error);
  // giflib opened the file, so its screen descriptor is whole.
  ReadColours(gif.get(), file[10], transparent, frame);
  return frame;
}

}  // namespace ostravik
