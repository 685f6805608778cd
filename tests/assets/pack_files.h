// Reading the asset pack for its tests: the manifest that lists every file,
// and the sizes that picture headers declare.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ostravik::testing {

struct CellLayout {
  int count = 0, columns = 0, rows = 0, cell_width = 0, cell_height = 0;
  bool operator==(const CellLayout&) const = default;
};

inline void PrintTo(const CellLayout& c, std::ostream* out) {
  *out << c.count << " cells of " << c.cell_width << "x" << c.cell_height << " in " << c.columns
       << " columns and " << c.rows << " rows";
}

struct ManifestEntry {
  std::string path;
  bool sound = false;
  int width = 0, height = 0;  // pictures only
  std::optional<CellLayout> cells;
  std::string transparency;  // "alpha", "key" or "-"
};

std::vector<ManifestEntry> ReadManifest(const std::string& manifest_path);

// Width and height from a PNG, JPEG, BMP or GIF header; nothing when the file
// is missing or its header is not one of these.
std::optional<std::pair<int, int>> PictureSize(const std::filesystem::path& file);

// The file starts with an ID3 tag or an MPEG audio frame header.
bool LooksLikeMp3(const std::filesystem::path& file);

}  // namespace ostravik::testing
