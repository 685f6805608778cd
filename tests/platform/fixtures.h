// Tiny files written by the kit's tests themselves, and a headless kit over them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/utf8_path.h"
#include "platform/sdl/sdl_kit_impl.h"

namespace ostravik::testing {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Joined as the kit joins an asset's name to its folder: UTF-8, whatever the system.
  std::string operator/(const std::string& name) const { return Utf8FromPath(path_) + "/" + name; }

 private:
  std::filesystem::path path_;
};

// `argb` holds width x height pixels, row by row, 0xAARRGGBB.
void WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);
// A mono 16-bit WAV of silence lasting `seconds` at 22050 Hz.
void WriteWav(const std::string& path, double seconds);
// A 16-bit WAV of `samples`, interleaved over `channels`.
void WriteWav(const std::string& path, int channels, uint32_t rate,
              const std::vector<int16_t>& samples);

constexpr uint32_t Opaque = 0xFF000000;

// A headless kit reading its assets from a temporary folder.
class KitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The kit with a fresh canvas cleared to `background`.
  void ClearTo(Color background);
  Color Pixel(int x, int y) const { return kit->canvas().Pixel(x, y); }
  std::vector<uint32_t> Snapshot() const;

  TempFolder folder;
  std::unique_ptr<SdlKit> kit;
};

// Checks colour channels within a tolerance, for blends whose rounding may differ by one.
::testing::AssertionResult ColorNear(Color actual, Color expected, int tolerance = 1);

}  // namespace ostravik::testing
