// Pictures decoded on the worker thread: handles at once, pixels when drawn.
#include "platform/sdl/image/image_store.h"

#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
}  // namespace ostravik::testing
