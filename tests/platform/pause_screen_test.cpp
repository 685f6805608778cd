// The pause screen, composed on its own canvas over the game's picture.
#include "platform/sdl/window/pause_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "platform/sdl/window/notice.h"

namespace ostravik::testing {
namespace {

constexpr size_t Pixels = static_cast<size_t>(Canvas::Width) * Canvas::Height;

class PauseScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(text.Open(DefaultFontPath()));
    game.Clear(PackColor(200, 100, 50));
  }
  void TearDown() override { text.Close(); }

  std::vector<uint32_t> Composed(const MasterVolume& volume, bool sound_off = false,
                                 const Assists& assists = {}) {
    return ComposedBy(screen, volume, sound_off, assists);
  }
  std::vector<uint32_t> ComposedBy(PauseScreen& by, const MasterVolume& volume, bool sound_off,
                                   const Assists& assists = {}) {
    const uint32_t* shown = by.Compose(game.pixels(), text, volume, sound_off, assists);
    std::vector<uint32_t> pixels(shown, shown + Pixels);
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
  }

  TextRenderer text;
  Canvas game;
  PauseScreen screen{KeyboardLayout()};
};

TEST_F(PauseScreenTest, DimsThePictureAndLeavesTheGamesCanvasAlone) {
  const std::vector<uint32_t> shown = Composed(MasterVolume(7));
  // Outside the panel: the game's colour, darker but still its hue.
  const uint32_t corner = shown[0];
  EXPECT_LT((corner >> 16) & 0xFF, 200u);
  EXPECT_GT((corner >> 16) & 0xFF, (corner >> 8) & 0xFF);
  EXPECT_GT((corner >> 8) & 0xFF, corner & 0xFF);
  EXPECT_EQ(shown[Pixels - 1], corner);
  for (size_t i = 0; i < Pixels; ++i) ASSERT_EQ(game.pixels()[i] & 0xFFFFFF, 0xC86432u) << i;
  // Inside the panel: its own colour and the text in several more.
  const std::set<uint32_t> colours(shown.begin() + 200 * Canvas::Width,
                                   shown.begin() + 300 * Canvas::Width);
  EXPECT_GE(colours.size(), 4u);
}

TEST_F(PauseScreenTest, ShowsTheVolumeAndTheMute) {
  const std::vector<uint32_t> seven = Composed(MasterVolume(7));
  const std::vector<uint32_t> three = Composed(MasterVolume(3));
  const std::vector<uint32_t> muted = Composed(MasterVolume(7, true));
  const std::vector<uint32_t> off = Composed(MasterVolume(7), true);
  EXPECT_NE(seven, three);
  EXPECT_NE(seven, muted);
  EXPECT_NE(muted, off);
  EXPECT_EQ(Composed(MasterVolume(7)), seven);
}

// Each assist's value shows in a row of its own, and changes only that row.
TEST_F(PauseScreenTest, ShowsEachAssistInItsOwnRow) {
  const std::vector<uint32_t> none = Composed(MasterVolume(7));
  const Assists changed[] = {{50, false, false}, {100, true, false}, {100, false, true}};
  std::vector<size_t> rows;
  for (const Assists& assists : changed) {
    const std::vector<uint32_t> shown = Composed(MasterVolume(7), false, assists);
    size_t first = Pixels, last = 0;
    for (size_t i = 0; i < Pixels; ++i) {
      if (shown[i] == none[i]) continue;
      first = std::min(first, i / Canvas::Width);
      last = i / Canvas::Width;
    }
    ASSERT_LT(first, Pixels) << "the value shows";
    EXPECT_LT(last - first, 24u) << "within one row";
    rows.push_back(first);
  }
  EXPECT_LT(rows[0], rows[1]);
  EXPECT_LT(rows[1], rows[2]);
}

// The keyboard's keys for buttons 2 and 10 as the player's layout has them,
// then the pad's B, as many as the panel's key column holds (28 characters).
TEST(FastForwardKeysTest, NamesTheKeysOfTheLayoutInForce) {
  using K = KeyControl;
  const struct {
    std::vector<std::pair<SDL_Scancode, KeyControl>> bindings;
    const char* keys;
  } table[] = {
      {{}, "V, Enter or pad B (hold)"},
      {{{SDL_SCANCODE_V, K::None}}, "Enter or pad B (hold)"},
      {{{SDL_SCANCODE_V, K::Button1}, {SDL_SCANCODE_RETURN, K::None}}, "pad B (hold)"},
      {{{SDL_SCANCODE_B, K::Button2}}, "B, V, Enter or pad B (hold)"},
      {{{SDL_SCANCODE_KP_ENTER, K::Button10}}, "V, Enter or pad B (hold)"},
      {{{SDL_SCANCODE_V, K::None},
        {SDL_SCANCODE_RETURN, K::None},
        {SDL_SCANCODE_KP_ENTER, K::Button2}},
       "Keypad Enter or pad B (hold)"},
  };
  for (const auto& c : table) {
    KeyboardLayout layout;
    for (const auto& [key, control] : c.bindings) layout.Bind(key, control);
    EXPECT_EQ(FastForwardKeys(layout), c.keys);
  }
}

TEST_F(PauseScreenTest, NamesTheFastForwardKeysOfTheLayout) {
  const std::vector<uint32_t> usual = Composed(MasterVolume(7));
  KeyboardLayout moved;
  moved.Bind(SDL_SCANCODE_V, KeyControl::None);
  PauseScreen other(moved);
  EXPECT_NE(ComposedBy(other, MasterVolume(7), false), usual);
}

// A notice goes over the picture on its way to the window, on a canvas of its
// own, and is gone once its time is up.
TEST_F(PauseScreenTest, ANoticeShowsForAMomentAndNeverTouchesTheGamesPicture) {
  Notice notice;
  EXPECT_EQ(notice.Over(game.pixels(), text, 0), game.pixels());
  notice.Show("volume 7 / 10", 1000);
  const uint32_t* shown = notice.Over(game.pixels(), text, 1000);
  ASSERT_NE(shown, game.pixels());
  std::set<uint32_t> colours;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 200; ++x) colours.insert(shown[y * Canvas::Width + x] & 0xFFFFFF);
  }
  EXPECT_GE(colours.size(), 3u);  // the game's, the panel's, the words'
  EXPECT_EQ(shown[Pixels - 1] & 0xFFFFFF, 0xC86432u);
  for (size_t i = 0; i < Pixels; ++i) ASSERT_EQ(game.pixels()[i] & 0xFFFFFF, 0xC86432u) << i;
  EXPECT_NE(notice.Over(game.pixels(), text, 1000 + Notice::ShownMs - 1), game.pixels());
  EXPECT_EQ(notice.Over(game.pixels(), text, 1000 + Notice::ShownMs), game.pixels());
}

}  // namespace
}  // namespace ostravik::testing
