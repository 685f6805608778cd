/*
 * Writes the small asset files the kit's tests load, and starts and stops a headless kit around
 * each test. Paths travel as UTF-8 strings and become native paths only where a standard stream
 * opens them. The temporary folder is a member of the test, so it exists before the kit is built
 * on it and is removed after the kit has ended.
 */
#include "fixtures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "platform/os/utf8_path.h"

namespace ostravik::testing {

TempFolder::TempFolder() {
  std::random_device entropy;
  // Two random numbers in the name keep test processes running side by side out of each other's
  // folders.
  path_ = std::filesystem::temp_directory_path() /
          ("ostravik-kit-test-" + std::to_string(entropy()) + std::to_string(entropy()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The overload with an error code reports failure without throwing; an exception leaving a
  // destructor would end the process.
  std::filesystem::remove_all(path_, ignored);
}

void WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
  // A failed ASSERT returns from this helper only; the calling test carries on, marked as failed.
  ASSERT_EQ(argb.size(), static_cast<size_t>(width * height));
  // SDL takes a non-const pointer and the surface borrows this memory, so the copy must outlive
  // the surface.
  std::vector<uint32_t> pixels = argb;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(PathFromUtf8(path), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWav(const std::string& path, double seconds) {
  const uint32_t rate = 22050;
  // For 0.1 seconds this gives 2205 zero samples.
  WriteWav(path, 1, rate, std::vector<int16_t>(static_cast<size_t>(seconds * rate), 0));
}

void WriteWav(const std::string& path, int channels, uint32_t rate,
              const std::vector<int16_t>& samples) {
  const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  const uint16_t frame_bytes = static_cast<uint16_t>(channels * 2);
  std::vector<uint8_t> bytes;
  // Takes exactly four characters, hence the trailing space in "fmt ".
  auto text = [&](const char* s) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(s[i]));
  };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  };
  text("RIFF");
  // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data header,
  // then the samples. 2205 mono samples give 36 + 4410 = 4446.
  u32(36 + data_bytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(static_cast<uint16_t>(channels));
  u32(rate);
  u32(rate * frame_bytes);
  u16(frame_bytes);
  u16(16);
  text("data");
  u32(data_bytes);
  for (const int16_t sample : samples) u16(static_cast<uint16_t>(sample));
  WriteBytes(path, bytes);
}

void KitTest::SetUp() {
  KitOptions options;
  options.headless = true;
  options.asset_root = Utf8FromPath(folder.path());
  options.seed = 1234;
  kit = std::make_unique<SdlKit>(options);
  ASSERT_EQ(kit->KitInit(), 0);
}

void KitTest::TearDown() {
  // GoogleTest calls TearDown even after a fatal failure in SetUp, so the kit may not have started
  // fully.
  if (kit) kit->KitEnd();
  kit.reset();
}

void KitTest::ClearTo(Color background) {
  // 0x123456 is split into 18, 52 and 86.
  kit->SetClearColor(static_cast<int>(background >> 16) & 0xFF,
                     static_cast<int>(background >> 8) & 0xFF, static_cast<int>(background) & 0xFF);
  kit->ClearBackBuffer();
}

std::vector<uint32_t> KitTest::Snapshot() const {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < Canvas::Height; ++y) {
    for (int x = 0; x < Canvas::Width; ++x) pixels.push_back(Pixel(x, y));
  }
  return pixels;
}

::testing::AssertionResult ColorNear(Color actual, Color expected, int tolerance) {
  // Only the three colour channels are compared; a difference in alpha goes unnoticed.
  for (const int shift : {16, 8, 0}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "%06X, expected %06X", actual, expected);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace ostravik::testing
