#include "platform/sdl/sound_header.h"

namespace ostravik {
namespace {

constexpr size_t TagHeaderSize = 10;

// Four bytes of seven bits each, most significant first.
uint32_t SyncSafe(std::span<const uint8_t> b, size_t at) {
  return (uint32_t{b[at]} << 21) | (uint32_t{b[at + 1]} << 14) | (uint32_t{b[at + 2]} << 7) |
         b[at + 3];
}

uint32_t BigEndian(std::span<const uint8_t> b, size_t at, int size) {
  uint32_t value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | b[at + i];
  return value;
}

// Walks the frames of a version 2, 3 or 4 tag; every frame must end inside it.
bool FramesFit(std::span<const uint8_t> tag, int version) {
  const size_t header = version == 2 ? 6 : 10;
  size_t at = 0;
  while (at + header <= tag.size() && tag[at] != 0) {  // a zero byte starts the padding
    const uint32_t size = version == 2   ? BigEndian(tag, at + 3, 3)
                          : version == 3 ? BigEndian(tag, at + 4, 4)
                                         : SyncSafe(tag, at + 4);
    if (size > tag.size() - at - header) return false;
    at += header + size;
  }
  return true;
}

}  // namespace

std::string CheckSoundTag(std::span<const uint8_t> file) {
  if (file.size() < 3 || file[0] != 'I' || file[1] != 'D' || file[2] != '3') return {};
  if (file.size() < TagHeaderSize) return "corrupt ID3 tag (cut short)";
  const int version = file[3];
  const uint8_t flags = file[5];
  const uint32_t size = SyncSafe(file, 6);
  if (size > file.size() - TagHeaderSize) return "corrupt ID3 tag (longer than the file)";
  // Unsynchronised or extended tags are left to the mixer as they are.
  if (version < 2 || version > 4 || (flags & 0xC0) != 0) return {};
  if (!FramesFit(file.subspan(TagHeaderSize, size), version)) {
    return "corrupt ID3 tag (a frame runs past the tag)";
  }
  return {};
}

}  // namespace ostravik
