/*
 * Parses the manifest into entries and recognises pack files by their leading bytes, without
 * decoding them. Picture sizes come from fixed header offsets, except for JPEG, whose segments
 * have to be walked. Unreadable or unrecognised files give an empty result or false rather than an
 * error.
 */
#include "pack_files.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

namespace ostravik::testing {

namespace {

// Returns fewer bytes than the limit for a short file and none for a missing one, so callers check
// the size before indexing.
std::vector<uint8_t> ReadHead(const std::filesystem::path& file, size_t limit) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes(limit);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

int Big16(const std::vector<uint8_t>& b, size_t i) { return b[i] << 8 | b[i + 1]; }
int Little16(const std::vector<uint8_t>& b, size_t i) { return b[i] | b[i + 1] << 8; }
// The first byte is widened to 64 bits so that a value with its top bit set stays positive.
int64_t Big32(const std::vector<uint8_t>& b, size_t i) {
  return int64_t{b[i]} << 24 | b[i + 1] << 16 | b[i + 2] << 8 | b[i + 3];
}
// Assembled unsigned, then cast so that negative values survive: bytes 20 FE FF FF give -480.
int32_t Little32(const std::vector<uint8_t>& b, size_t i) {
  return static_cast<int32_t>(uint32_t{b[i]} | uint32_t{b[i + 1]} << 8 | uint32_t{b[i + 2]} << 16 |
                              uint32_t{b[i + 3]} << 24);
}

// Reads the whole file because segments of any number may precede the frame header that holds the
// size.
std::optional<std::pair<int, int>> JpegSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), {}};
  size_t i = 2;
  while (i + 9 < b.size()) {
    if (b[i] != 0xFF) return std::nullopt;
    const uint8_t marker = b[i + 1];
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) return std::pair{Big16(b, i + 7), Big16(b, i + 5)};
    // The stored length counts its own two bytes but not the marker's two. A segment at 2 with
    // length 16 is followed by one at 20.
    i += 2 + static_cast<size_t>(Big16(b, i + 2));
  }
  return std::nullopt;
}

// Takes text such as 10:10x1@24x24, meaning 10 cells in 10 columns and 1 row, each 24 by 24.
CellLayout ParseCells(const std::string& text) {
  CellLayout cells;
  char colon, x1, at, x2;
  std::istringstream in(text);
  in >> cells.count >> colon >> cells.columns >> x1 >> cells.rows >> at >> cells.cell_width >> x2 >>
      cells.cell_height;
  return cells;
}

}  // namespace

std::vector<ManifestEntry> ReadManifest(const std::string& manifest_path) {
  std::ifstream in(manifest_path);
  std::vector<ManifestEntry> entries;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    ManifestEntry entry;
    // A blank line yields no path and is skipped like a comment line.
    if (!(fields >> entry.path) || entry.path[0] == '#') continue;
    entry.sound = entry.path.starts_with("sound/");
    if (!entry.sound) {
      std::string cells;
      fields >> entry.width >> entry.height >> cells >> entry.transparency;
      if (cells != "-") entry.cells = ParseCells(cells);
    }
    entries.push_back(entry);
  }
  return entries;
}

std::optional<std::pair<int, int>> PictureSize(const std::filesystem::path& file) {
  const std::vector<uint8_t> b = ReadHead(file, 32);
  // The furthest field read below is the BMP height, in bytes 22 to 25.
  if (b.size() < 26) return std::nullopt;
  if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') {
    // The signature takes 8 bytes and the first chunk's length and type 8 more, so width starts at
    // 16.
    return std::pair{static_cast<int>(Big32(b, 16)), static_cast<int>(Big32(b, 20))};
  }
  if (b[0] == 'G' && b[1] == 'I' && b[2] == 'F') return std::pair{Little16(b, 6), Little16(b, 8)};
  if (b[0] == 'B' && b[1] == 'M') {
    const int32_t height = Little32(b, 22);  // negative for a top-down bitmap
    return std::pair{static_cast<int>(Little32(b, 18)), height < 0 ? -height : height};
  }
  if (b[0] == 0xFF && b[1] == 0xD8) return JpegSize(file);
  return std::nullopt;
}

bool LooksLikeMp3(const std::filesystem::path& file) {
  const std::vector<uint8_t> b = ReadHead(file, 3);
  if (b.size() < 3) return false;
  const bool id3 = b[0] == 'I' && b[1] == 'D' && b[2] == '3';
  // A frame header opens with eleven set bits: all of the first byte and the top three of the
  // second.
  const bool frame_sync = b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
  return id3 || frame_sync;
}

}  // namespace ostravik::testing
