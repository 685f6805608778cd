#include "platform/sdl/image/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/sdl/image/gif_decoder.h"
#include "platform/sdl/image/image_header.h"

namespace ostravik {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface ToArgb(SDL_Surface* surface) {
  // Converting also turns a GIF's transparent index into alpha 0.
  return Surface(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
}

// The rectangle of `surface` in place, with its palette and colour key, so
// that converting it gives exactly those pixels of the converted whole.
Surface Region(SDL_Surface* surface, int x, int y, int width, int height) {
  const SDL_PixelFormat* format = surface->format;
  auto* pixels = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch +
                 static_cast<size_t>(x) * format->BytesPerPixel;
  Surface region(SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, format->BitsPerPixel,
                                                    surface->pitch, format->format));
  if (!region) return nullptr;
  if (format->palette) SDL_SetSurfacePalette(region.get(), format->palette);
  Uint32 key = 0;
  if (SDL_GetColorKey(surface, &key) == 0) SDL_SetColorKey(region.get(), SDL_TRUE, key);
  return region;
}

// The straight colour every index converts to, found the way the pixels
// themselves would be converted (so the transparent index comes out clear).
std::shared_ptr<const Palette> PaletteOf(SDL_Surface* indexed, Color key) {
  // Only the palette's own entries: converting an index beyond them is not defined.
  const int count = std::clamp(indexed->format->palette->ncolors, 1, 256);
  uint8_t every_index[256];
  for (int i = 0; i < 256; ++i) every_index[i] = static_cast<uint8_t>(i);
  Surface strip(
      SDL_CreateRGBSurfaceWithFormatFrom(every_index, count, 1, 8, 256, SDL_PIXELFORMAT_INDEX8));
  if (!strip) return nullptr;
  SDL_SetSurfacePalette(strip.get(), indexed->format->palette);
  Uint32 transparent = 0;
  if (SDL_GetColorKey(indexed, &transparent) == 0)
    SDL_SetColorKey(strip.get(), SDL_TRUE, transparent);
  const Surface argb = ToArgb(strip.get());
  if (!argb) return nullptr;
  uint32_t colours[256] = {};
  std::memcpy(colours, argb->pixels, static_cast<size_t>(count) * 4);
  return MakePalette(colours, key);
}

// A sheet of one byte per pixel stays so: a quarter of the memory, and only
// 256 colours to key and premultiply.
std::shared_ptr<Sheet> CutIndexed(const uint8_t* indices, int pitch,
                                  std::shared_ptr<const Palette> palette, Color key,
                                  const CellGrid& grid) {
  auto sheet = std::make_shared<Sheet>();
  sheet->key = key;
  for (int i = 0; i < grid.count; ++i) {
    const uint8_t* cell = indices +
                          static_cast<size_t>((i / grid.columns) * grid.cell_height) * pitch +
                          static_cast<size_t>((i % grid.columns) * grid.cell_width);
    sheet->cells.push_back(CutIndexedPicture(cell, pitch, grid.cell_width, grid.cell_height,
                                             palette, key, sheet->colours, sheet->key_seen));
  }
  return sheet;
}

// Cells are converted one at a time, so a large sheet never exists as
// 32-bit pixels all at once; formats of less than a byte per pixel cannot
// be addressed per cell and are converted whole first.
std::shared_ptr<Sheet> Cut(SDL_Surface* decoded, Color key, const CellGrid& grid) {
  if (decoded->format->format == SDL_PIXELFORMAT_INDEX8 && decoded->format->palette &&
      !SDL_MUSTLOCK(decoded)) {
    std::shared_ptr<const Palette> palette = PaletteOf(decoded, key);
    if (!palette) return nullptr;
    return CutIndexed(static_cast<const uint8_t*>(decoded->pixels), decoded->pitch,
                      std::move(palette), key, grid);
  }
  Surface whole;
  if (decoded->format->BitsPerPixel % 8 != 0 || SDL_MUSTLOCK(decoded)) {
    whole = ToArgb(decoded);
    if (!whole) return nullptr;
    decoded = whole.get();
  }
  auto sheet = std::make_shared<Sheet>();
  sheet->key = key;
  for (int i = 0; i < grid.count; ++i) {
    const Surface region =
        Region(decoded, (i % grid.columns) * grid.cell_width, (i / grid.columns) * grid.cell_height,
               grid.cell_width, grid.cell_height);
    const Surface argb = region ? ToArgb(region.get()) : nullptr;
    if (!argb) return nullptr;
    sheet->cells.push_back(CutPicture(static_cast<const uint32_t*>(argb->pixels), argb->pitch / 4,
                                      argb->w, argb->h, key, sheet->colours, sheet->key_seen));
  }
  return sheet;
}

// SDL_image is told the format the header was read as, so it never guesses
// another reader for the bytes.
const char* SdlImageType(ImageFormat format) {
  switch (format) {
    case ImageFormat::Png:
      return "PNG";
    case ImageFormat::Jpeg:
      return "JPG";
    case ImageFormat::Gif:
      return "GIF";
    case ImageFormat::Bmp:
      break;
  }
  return "BMP";
}

CellGrid Whole(int width, int height) { return {1, 1, 1, width, height}; }

// Empty when the decoded picture can be cut as `grid` asks, else why not.
std::string CheckDecoded(int width, int height, const CellGrid& grid, CellGrid& cells) {
  if (width > MaxImageSide || height > MaxImageSide || width <= 0 || height <= 0) {
    return "decoded picture has an unusable size";
  }
  cells = grid.count == 0 ? Whole(width, height) : grid;
  return CheckGrid(cells, width, height);
}

Decoded DecodeGif(std::span<const uint8_t> file, Color key, const CellGrid& grid) {
  const GifFrame frame = DecodeGifFrame(file);
  if (!frame.problem.empty()) return {nullptr, frame.problem};
  CellGrid cells;
  if (std::string misfit = CheckDecoded(frame.width, frame.height, grid, cells); !misfit.empty()) {
    return {nullptr, misfit};
  }
  return {CutIndexed(frame.indices.data(), frame.width, MakePalette(frame.argb, key), key, cells),
          ""};
}

}  // namespace

bool SameUnderKey(const Sheet& sheet, Color key) {
  return ((sheet.key ^ key) & 0xFFFFFF) == 0 ||
         (!sheet.key_seen && !sheet.colours.MayHold(key & 0xFFFFFF));
}

std::string CheckGrid(const CellGrid& grid, int width, int height) {
  const bool usable =
      grid.count > 0 && grid.columns > 0 && grid.rows > 0 && grid.cell_width > 0 &&
      grid.cell_height > 0 &&
      static_cast<int64_t>(grid.count) <= static_cast<int64_t>(grid.columns) * grid.rows;
  if (usable) {
    const int64_t used_columns = grid.count < grid.columns ? grid.count : grid.columns;
    const int64_t used_rows = (static_cast<int64_t>(grid.count) + grid.columns - 1) / grid.columns;
    if (used_columns * grid.cell_width <= width && used_rows * grid.cell_height <= height)
      return "";
  }
  return "cannot cut " + std::to_string(grid.count) + " cells of " +
         std::to_string(grid.cell_width) + " x " + std::to_string(grid.cell_height) + " in " +
         std::to_string(grid.columns) + " columns from a " + std::to_string(width) + " x " +
         std::to_string(height) + " picture";
}

Decoded DecodeImage(std::span<const uint8_t> file, Color key, const CellGrid& grid) {
  const ImageHeader header = ReadImageHeader(file);
  if (!header.ok) return {nullptr, header.problem};

  if (header.format == ImageFormat::Gif) return DecodeGif(file, key, grid);
  if (file.size() > static_cast<size_t>(INT32_MAX)) return {nullptr, "file too large"};
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  const Surface decoded(IMG_LoadTyped_RW(stream, 1, SdlImageType(header.format)));
  if (!decoded) return {nullptr, std::string("cannot decode (") + IMG_GetError() + ")"};
  CellGrid cells;
  if (std::string misfit = CheckDecoded(decoded->w, decoded->h, grid, cells); !misfit.empty()) {
    return {nullptr, misfit};
  }
  auto sheet = Cut(decoded.get(), key, cells);
  if (!sheet) return {nullptr, std::string("cannot convert (") + SDL_GetError() + ")"};
  return {std::move(sheet), ""};
}

std::shared_ptr<Sheet> CutSheet(const Picture& whole, Color key, const CellGrid& grid) {
  const std::vector<uint32_t> pixels = whole.WholeStraight();
  auto sheet = std::make_shared<Sheet>();
  sheet->key = key;
  for (int i = 0; i < grid.count; ++i) {
    const size_t offset =
        static_cast<size_t>((i / grid.columns) * grid.cell_height) * whole.width() +
        static_cast<size_t>((i % grid.columns) * grid.cell_width);
    sheet->cells.push_back(CutPicture(pixels.data() + offset, whole.width(), grid.cell_width,
                                      grid.cell_height, key, sheet->colours, sheet->key_seen));
  }
  return sheet;
}

}  // namespace ostravik
