// The lines the game hands the kit, composed on their own canvas over the
// game's picture.
#include "platform/sdl/window/overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace ostravik::testing {
namespace {

constexpr size_t Pixels = static_cast<size_t>(Canvas::Width) * Canvas::Height;
constexpr uint32_t GameColour = 0xC86432;

// Where the composed picture differs from the game's, as a box.
struct Box {
  int left = Canvas::Width, top = Canvas::Height, right = -1, bottom = -1;
};

Box Changed(const uint32_t* shown) {
  Box box;
  for (int y = 0; y < Canvas::Height; ++y) {
    for (int x = 0; x < Canvas::Width; ++x) {
      if ((shown[y * Canvas::Width + x] & 0xFFFFFF) == GameColour) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
             std::max(box.bottom, y)};
    }
  }
  return box;
}

TEST(OverlayTest, DrawsThePanelOverACopyAndNothingWithoutLines) {
  TextRenderer text;
  ASSERT_TRUE(text.Open(DefaultFontPath()));
  Canvas game;
  game.Clear(GameColour);
  Overlay overlay;
  EXPECT_EQ(overlay.Over(game.pixels(), text), game.pixels());

  overlay.Show({"最高記録 / BEST RUN", "残り時間: 99.7秒  (assisted)"});
  const uint32_t* shown = overlay.Over(game.pixels(), text);
  ASSERT_NE(shown, game.pixels());
  for (size_t i = 0; i < Pixels; ++i) ASSERT_EQ(game.pixels()[i] & 0xFFFFFF, GameColour) << i;
  // A panel at the top left as wide as the longer line, two lines high; the
  // last pixels it covers are one short of its far edges.
  const Box box = Changed(shown);
  EXPECT_EQ(box.left, 8);
  EXPECT_EQ(box.top, 8);
  EXPECT_EQ(box.right, 8 + TextWidth("残り時間: 99.7秒  (assisted)") + 12 - 1);
  EXPECT_EQ(box.bottom, 8 + 2 * 18 + 12 - 1);

  overlay.Show({});
  EXPECT_EQ(overlay.Over(game.pixels(), text), game.pixels());
  text.Close();
}

TEST(OverlayTest, MeasuresHalfAndFullWidthCharacters) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"", 0}, {"BEST RUN", 64}, {"最高記録", 64}, {"残り時間: 9.5秒", 5 * 16 + 5 * 8}};
  for (const auto& [line, width] : cases) EXPECT_EQ(TextWidth(line), width) << line;
}

}  // namespace
}  // namespace ostravik::testing
