// Every play-through loads its scenes again. The kit hands out new handles but
// decodes nothing again, so hours of play hold no more memory than one
// play-through and a few bytes per handle.
#include <gtest/gtest.h>

#include <set>

#include "platform/fixtures.h"
#include "platform/sdl/image/image_store.h"

namespace ostravik {
namespace {

TEST(RepeatedLoadsTest, NewHandlesShareThePicturesAndViewsOfTheFirstLoad) {
  testing::TempFolder folder;
  const std::string path = folder / "sheet.png";
  testing::WritePng(path, 4, 2, std::vector<uint32_t>(8, testing::Opaque));
  ImageStore store;
  std::set<ImageHandle> handles;
  std::set<const Picture*> pictures;
  int first_pass_decodes = 0;
  for (int pass = 0; pass < 20; ++pass) {
    ImageHandle cells[2];
    ASSERT_TRUE(store.LoadCells(path, 0, 2, 2, 1, 2, 2, cells));
    const ImageHandle whole = store.Load(path, 0);
    for (const ImageHandle handle : {cells[0], cells[1], whole}) {
      handles.insert(handle);
      pictures.insert(store.Find(handle));
    }
    if (pass == 0) first_pass_decodes = store.decodes();
  }
  EXPECT_EQ(handles.size(), 60u);
  EXPECT_EQ(pictures.size(), 3u);  // two cells and the whole picture
  EXPECT_EQ(store.decodes(), first_pass_decodes);
}

}  // namespace
}  // namespace ostravik
