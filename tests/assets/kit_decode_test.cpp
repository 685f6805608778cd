// The real kit decodes every file of the asset pack, at the size the
// manifest gives, and cuts every sheet into cells of the size its call asks for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "pack_files.h"
#include "platform/kit_options.h"

namespace ostravik::testing {
namespace {

TEST(AssetPackKit, DecodesEveryPictureAndSound) {
  const char* pack = std::getenv("OSTRAVIK_TEST_DATA");
  ASSERT_NE(pack, nullptr);
  KitOptions options;
  options.asset_root = pack;
  options.headless = true;
  auto kit = MakeSdlKit(options);
  ASSERT_EQ(kit->KitInit(), 0);
  for (const ManifestEntry& entry : ReadManifest(OSTRAVIK_ASSET_MANIFEST)) {
    SCOPED_TRACE(entry.path);
    if (entry.sound) {
      EXPECT_NE(kit->LoadSoundFile(entry.path.c_str()), -1);
      continue;
    }
    const ImageHandle whole = kit->LoadImageFile(entry.path.c_str(), 0);
    ASSERT_NE(whole, -1);
    int width = 0, height = 0;
    kit->QueryImageSize(whole, &width, &height);
    EXPECT_EQ(width, entry.width);
    EXPECT_EQ(height, entry.height);
    if (!entry.cells) continue;
    const CellLayout& c = *entry.cells;
    std::vector<ImageHandle> cells(static_cast<size_t>(c.count), -1);
    ASSERT_EQ(kit->LoadImageCells(entry.path.c_str(), c.count, c.columns, c.rows, c.cell_width,
                                  c.cell_height, cells.data(), 0),
              0);
    for (ImageHandle cell : cells) {
      ASSERT_NE(cell, -1);
      kit->QueryImageSize(cell, &width, &height);
      EXPECT_EQ(width, c.cell_width);
      EXPECT_EQ(height, c.cell_height);
    }
  }
  kit->KitEnd();
}

}  // namespace
}  // namespace ostravik::testing
