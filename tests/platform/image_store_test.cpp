// Pictures decoded on the worker thread: handles at once, pixels when drawn.
#include "platform/sdl/image/image_store.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "fixtures.h"

namespace ostravik::testing {
namespace {

uint32_t Crc32(const uint8_t* bytes, size_t size) {
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < size; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// The PNG with its compressed pixels scrambled but every chunk's checksum
// right: the header is sound, the decoder fails.
std::vector<uint8_t> ScrambledPng(std::vector<uint8_t> png) {
  const uint8_t idat[] = {'I', 'D', 'A', 'T'};
  const auto type = std::search(png.begin(), png.end(), std::begin(idat), std::end(idat));
  const size_t at = static_cast<size_t>(type - png.begin());
  const size_t length = size_t{png[at - 4]} << 24 | size_t{png[at - 3]} << 16 |
                        size_t{png[at - 2]} << 8 | png[at - 1];
  for (size_t i = 2; i < length; ++i) png[at + 4 + i] = static_cast<uint8_t>(i * 31 + 7);
  const uint32_t crc = Crc32(&png[at], length + 4);
  for (int k = 0; k < 4; ++k) png[at + 4 + length + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
  return png;
}

TEST(ImageStoreTest, WorkerDecodesAreWaitedForAndFailuresReportedOnce) {
  TempFolder folder;
  std::vector<uint32_t> pixels(12 * 8, Opaque | 0x102030);
  std::fill(pixels.begin(), pixels.begin() + 12, 0u);  // a clear top row trims the upper cells
  WritePng(folder / "sheet.png", 12, 8, pixels);
  WriteBytes(folder / "noise.png", ScrambledPng(ReadBytes(folder / "sheet.png")));

  ImageStore store;
  ::testing::internal::CaptureStderr();
  ImageHandle cells[6];
  ASSERT_TRUE(store.LoadCells(folder / "sheet.png", 0, 6, 3, 2, 4, 4, cells));
  const Picture* first = store.Find(cells[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width(), 4);
  EXPECT_TRUE(first->trimmed());
  EXPECT_FALSE(store.Find(cells[5])->trimmed());
  EXPECT_EQ(store.decodes(), 1);

  // The header is sound, so the load gives a handle; the body is not.
  const ImageHandle broken = store.Load(folder / "noise.png", 0);
  // Nothing of ours; libpng may already complain from the worker.
  EXPECT_EQ(::testing::internal::GetCapturedStderr().find("ostravik:"), std::string::npos);
  EXPECT_NE(broken, -1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(store.Find(broken), nullptr);
  EXPECT_EQ(store.Find(broken), nullptr);
  const std::string said = ::testing::internal::GetCapturedStderr();
  // One line of ours (libpng may add its own).
  const std::string ours = "ostravik: " + (folder / "noise.png") + ": cannot decode";
  EXPECT_NE(said.find(ours), std::string::npos) << said;
  EXPECT_EQ(said.find("ostravik:"), said.rfind("ostravik:")) << said;

  // A grid the header already rules out fails at once, named once even when
  // the whole picture it would be cut from is at hand.
  ASSERT_NE(store.Find(store.Load(folder / "sheet.png", 0)), nullptr);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(store.LoadCells(folder / "sheet.png", 0, 2, 2, 1, 7, 4, cells));
  const std::string refused = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(refused.find("cannot cut"), std::string::npos);
  EXPECT_EQ(std::count(refused.begin(), refused.end(), '\n'), 1) << refused;
  EXPECT_EQ(cells[0], -1);
}

// A sheet of three columns and two rows of 3 x 2 cells, each its own colour,
// in a file of each pixel depth the decoders hand over: 32, 24, 16 and 15
// bits a pixel and one byte of palette index. Each is cut by its own stride.
constexpr int SheetWidth = 9, SheetHeight = 4, CellWidth = 3, CellHeight = 2;
constexpr uint32_t CellColours[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// An indexed sheet's palette holds the cells' colours in their order.
Surface SheetIn(Uint32 format) {
  Surface sheet(
      SDL_CreateRGBSurfaceWithFormat(0, SheetWidth, SheetHeight, SDL_BITSPERPIXEL(format), format),
      SDL_FreeSurface);
  if (!sheet) return sheet;
  SDL_Color palette[6];
  for (int i = 0; i < 6; ++i) {
    const uint32_t c = CellColours[i];
    palette[i] = {static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c),
                  255};
  }
  if (sheet->format->palette) SDL_SetPaletteColors(sheet->format->palette, palette, 0, 6);
  for (int i = 0; i < 6; ++i) {
    const SDL_Rect cell{(i % 3) * CellWidth, (i / 3) * CellHeight, CellWidth, CellHeight};
    const Uint32 value = sheet->format->palette
                             ? static_cast<Uint32>(i)
                             : SDL_MapRGB(sheet->format, palette[i].r, palette[i].g, palette[i].b);
    SDL_FillRect(sheet.get(), &cell, value);
  }
  return sheet;
}

bool SavePng(Uint32 format, const std::string& path) {
  const Surface sheet = SheetIn(format);
  return sheet && IMG_SavePNG(sheet.get(), path.c_str()) == 0;
}

bool SaveBmp(Uint32 format, const std::string& path) {
  const Surface sheet = SheetIn(format);
  return sheet && SDL_SaveBMP(sheet.get(), path.c_str()) == 0;
}

// SDL writes no BMP of two bytes a pixel: this one has rows bottom up, five
// bits a channel (RGB555), or the green six with the channel masks after the
// header (RGB565).
bool SaveBmp16(Uint32 format, const std::string& path) {
  const Surface sheet = SheetIn(format);
  if (!sheet) return false;
  const bool masked = format == SDL_PIXELFORMAT_RGB565;
  const uint32_t header = masked ? 66 : 54;
  const int row_bytes = (SheetWidth * 2 + 3) / 4 * 4;
  const uint32_t pixel_bytes = static_cast<uint32_t>(row_bytes * SheetHeight);
  std::vector<uint8_t> bmp{'B', 'M'};
  const auto put = [&bmp](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  // The file: its size, and where the pixels start.
  put(header + pixel_bytes, 4), put(0, 4), put(header, 4);
  // The picture: the header's size, width, height, one plane, 16 bits, masks
  // or none, the pixels' size, 72 dpi across and down, no palette.
  put(40, 4), put(SheetWidth, 4), put(SheetHeight, 4), put(1, 2), put(16, 2);
  put(masked ? 3 : 0, 4), put(pixel_bytes, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
  if (masked) {
    for (const uint32_t mask : {0xF800u, 0x07E0u, 0x001Fu}) put(mask, 4);
  }
  for (int y = SheetHeight - 1; y >= 0; --y) {
    const auto* row = static_cast<const uint8_t*>(sheet->pixels) + y * sheet->pitch;
    bmp.insert(bmp.end(), row, row + SheetWidth * 2);
    put(0, row_bytes - SheetWidth * 2);
  }
  WriteBytes(path, bmp);
  return true;
}

struct SheetFile {
  const char* file;
  int bytes;  // a pixel, as the decoder gets it
  std::function<bool(const std::string& path)> save;
};

const SheetFile SheetFiles[] = {
    {"sheet32.png", 4, [](auto& path) { return SavePng(SDL_PIXELFORMAT_ARGB8888, path); }},
    {"sheet24.png", 3, [](auto& path) { return SavePng(SDL_PIXELFORMAT_RGB24, path); }},
    {"sheet8.png", 1, [](auto& path) { return SavePng(SDL_PIXELFORMAT_INDEX8, path); }},
    {"sheet32.bmp", 4, [](auto& path) { return SaveBmp(SDL_PIXELFORMAT_ARGB8888, path); }},
    {"sheet24.bmp", 3, [](auto& path) { return SaveBmp(SDL_PIXELFORMAT_RGB24, path); }},
    {"sheet565.bmp", 2, [](auto& path) { return SaveBmp16(SDL_PIXELFORMAT_RGB565, path); }},
    {"sheet555.bmp", 2, [](auto& path) { return SaveBmp16(SDL_PIXELFORMAT_RGB555, path); }},
    {"sheet8.bmp", 1, [](auto& path) { return SaveBmp(SDL_PIXELFORMAT_INDEX8, path); }},
};

void PrintTo(const SheetFile& file, std::ostream* out) { *out << file.file; }

class SheetDepthTest : public ::testing::TestWithParam<SheetFile> {};

TEST_P(SheetDepthTest, EveryCellComesFromItsOwnPlace) {
  const SheetFile& c = GetParam();
  TempFolder folder;
  const std::string path = folder / c.file;
  ASSERT_TRUE(c.save(path)) << SDL_GetError();
  const Surface decoded(IMG_Load(path.c_str()), SDL_FreeSurface);
  ASSERT_NE(decoded, nullptr) << IMG_GetError();
  ASSERT_EQ(decoded->format->BytesPerPixel, c.bytes)
      << SDL_GetPixelFormatName(decoded->format->format);

  ImageStore store;
  ImageHandle cells[5];
  ASSERT_TRUE(store.LoadCells(path, 0, 5, 3, 2, CellWidth, CellHeight, cells));
  for (int i = 0; i < 5; ++i) {
    const Picture* cell = store.Find(cells[i]);
    ASSERT_NE(cell, nullptr) << "cell " << i;
    const std::vector<uint32_t> pixels = cell->WholeStraight();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(CellWidth * CellHeight)) << "cell " << i;
    // Fewer bits a channel may come back a little darker.
    for (const uint32_t pixel : pixels) {
      EXPECT_EQ(pixel & Opaque, Opaque) << "cell " << i;
      EXPECT_TRUE(ColorNear(pixel, CellColours[i], 7)) << "cell " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, SheetDepthTest, ::testing::ValuesIn(SheetFiles),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
}  // namespace ostravik::testing
