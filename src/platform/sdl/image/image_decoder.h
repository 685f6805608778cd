// Turns a picture file into pictures: the whole of it, or the cells of a sheet.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/sdl/image/picture.h"

namespace ostravik {

// Cells numbered row by row; a count of 0 stands for the whole picture.
struct CellGrid {
  int count = 0, columns = 0, rows = 0, cell_width = 0, cell_height = 0;
  auto operator<=>(const CellGrid&) const = default;
};

struct Sheet {
  std::vector<std::shared_ptr<Picture>> cells;
  Color key = 0;
  bool key_seen = false;  // some visible pixel had the key's colour
  ColourSet colours;      // the colours of the visible pixels
};

// Whether the sheet's pixels come out the same under `key` as under its own.
bool SameUnderKey(const Sheet& sheet, Color key);

// Empty when the grid fits a width x height picture, else why it does not.
std::string CheckGrid(const CellGrid& grid, int width, int height);

struct Decoded {
  std::shared_ptr<Sheet> sheet;  // null on failure
  std::string problem;
};

// Decodes the bytes of a picture file; pixels whose colour equals `key`
// become fully transparent.
Decoded DecodeImage(std::span<const uint8_t> file, Color key, const CellGrid& grid);
// Cuts a sheet from the straight pixels of a whole picture.
std::shared_ptr<Sheet> CutSheet(const Picture& whole, Color key, const CellGrid& grid);

}  // namespace ostravik
