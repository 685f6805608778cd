/*
 * Computes how many bytes an ID3v2 tag takes at the front of a file, header and footer included,
 * without reading the tag's contents.
 */
#include "platform/sdl/sound/sound_header.h"

namespace ostravik {
namespace {

constexpr size_t TagHeaderSize = 10;
constexpr size_t TagFooterSize = 10;
constexpr uint8_t FooterFlag = 0x10;

}  // namespace

std::optional<size_t> AudioStart(std::span<const uint8_t> file) {
  if (file.size() < 3 || file[0] != 'I' || file[1] != 'D' || file[2] != '3') return 0;
  if (file.size() < TagHeaderSize) return std::nullopt;
  // Four bytes of seven bits each, most significant first.
  size_t tag = TagHeaderSize + ((size_t{file[6]} & 0x7F) << 21) + ((size_t{file[7]} & 0x7F) << 14) +
               ((size_t{file[8]} & 0x7F) << 7) + (file[9] & 0x7F);
  // The size field counts neither header nor footer: size bytes 0, 0, 2, 1 give 257, so 267 in
  // all, or 277 with a footer.
  if (file[5] & FooterFlag) tag += TagFooterSize;
  if (tag > file.size()) return std::nullopt;
  return tag;
}

}  // namespace ostravik
