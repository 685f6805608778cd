// Text drawn character by character must match the font's own rendering of
// the whole text, pixel for pixel.
#include "platform/sdl/image/text.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/image/canvas.h"
#include "support/recording_kit.h"

namespace ostravik::testing {
namespace {

constexpr Color Background = 0x203040, Ink = 0xFF8000;

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(text.Open(DefaultFontPath()));
    font = TTF_OpenFont(DefaultFontPath().c_str(), 16);
    ASSERT_NE(font, nullptr);
  }
  void TearDown() override {
    if (font) TTF_CloseFont(font);
    text.Close();
  }

  // The canvas as the font paints `shown` whole at (x, y).
  std::vector<uint32_t> Expected(int x, int y, const std::string& shown) {
    std::vector<uint32_t> expected(static_cast<size_t>(Canvas::Width) * Canvas::Height, Background);
    SDL_Surface* whole = TTF_RenderUTF8_Solid(font, shown.c_str(), {255, 255, 255, 255});
    if (!whole) return expected;
    for (int row = 0; row < whole->h; ++row) {
      const auto* line = static_cast<const uint8_t*>(whole->pixels) + row * whole->pitch;
      for (int col = 0; col < whole->w; ++col) {
        const int64_t cx = int64_t{x} + col, cy = int64_t{y} + row;
        if (line[col] == 0 || cx < 0 || cx >= Canvas::Width || cy < 0 || cy >= Canvas::Height) {
          continue;
        }
        expected[static_cast<size_t>(cy * Canvas::Width + cx)] = Ink;
      }
    }
    SDL_FreeSurface(whole);
    return expected;
  }

  std::vector<uint32_t> Drawn(int x, int y, const std::string& shown) {
    canvas.Clear(Background);
    text.Draw(canvas, x, y, Ink, shown);
    std::vector<uint32_t> pixels(canvas.pixels(), canvas.pixels() + Canvas::Width * Canvas::Height);
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
  }

  Canvas canvas;
  TextRenderer text;
  TTF_Font* font = nullptr;
};

// Countdown values with every digit in every place, drawn where the game draws them.
TEST_F(TextTest, CountdownTextsMatchTheFont) {
  for (int frames = 0; frames <= 10800; frames += 97) {
    char shown[64];
    std::snprintf(shown, sizeof shown, "残り時間: %.1f秒",
                  static_cast<double>(static_cast<float>(frames) / 60.0f));
    ASSERT_EQ(Drawn(480, 0, shown), Expected(480, 0, shown)) << shown;
  }
}

// Glyphs made when the font opens draw as those made on first use, whatever
// the prepared characters hold.
TEST_F(TextTest, PreparedGlyphsMatchTheFont) {
  // Broken and overlong UTF-8, a control character and a character
  // outside the Basic Multilingual Plane among them.
  ASSERT_TRUE(text.Open(DefaultFontPath(),
                        "残り時間: 0123456789.-秒 ab\xE6\xAE\tПривет"
                        "\xC0\xAF AVAW\xF0\x9F\x98\x80"));
  for (const char* shown :
       {"残り時間: 12.3秒", "時間り秒", "Привет AVAW", "ab\xE6\xAE", "tab\there", "-0.5"}) {
    EXPECT_EQ(Drawn(100, 100, shown), Expected(100, 100, shown)) << shown;
  }
}

struct TextCase {
  const char* name;
  int x, y;
  const char* shown;
};

class TextCaseTest : public TextTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextCaseTest, MatchesTheFont) {
  const TextCase& c = GetParam();
  EXPECT_EQ(Drawn(c.x, c.y, c.shown), Expected(c.x, c.y, c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextCaseTest,
    ::testing::Values(TextCase{"Latin", 3, 5, "Hello, World! AVAWToTaYo ffi fl gjpqy"},
                      TextCase{"Kana", 100, 200, "ゲームオーバー あいうえお 漢字"},
                      TextCase{"FullWidth", 0, 0, "ＡＢＣ１２３！"},
                      TextCase{"OffTheLeftAndTop", -45, -7, "残り時間: 12.3秒"},
                      TextCase{"OffTheRightAndBottom", 600, 470, "残り時間: 12.3秒"},
                      TextCase{"FarOffTheLeft", -2147483647 - 1, 10, "1234567890"},
                      TextCase{"FarOffTheRight", 2147483647, 10, "1234567890"},
                      TextCase{"OtherScripts", 10, 10, "Ωμέγα Привет שלום مرحبا"},
                      TextCase{"ControlCharacter", 10, 10, "tab\there"},
                      TextCase{"BrokenUtf8", 10, 10, "ab\xE6\xAE"},
                      TextCase{"OverlongUtf8", 10, 10,
                               "a\xC0\xAF"
                               "b"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Formatting reuses one text: a shorter text after a longer one keeps none of its tail.
TEST(PrintFormattedTest, EachTextIsFormattedAfresh) {
  RecordingKit kit;
  kit.PrintFormatted(1, 2, 3, "残り時間: %.1f秒", 180.0);
  kit.PrintFormatted(1, 2, 3, "%d", 7);
  kit.PrintFormatted(1, 2, 3, "%s", "");
  kit.PrintFormatted(1, 2, 3, "%s and %s", std::string(300, 'a').c_str(), "b");
  EXPECT_EQ(kit.Calls("DrawText"),
            (std::vector<std::string>{"DrawText(1,2,3,\"残り時間: 180.0秒\")",
                                      "DrawText(1,2,3,\"7\")", "DrawText(1,2,3,\"\")",
                                      "DrawText(1,2,3,\"" + std::string(300, 'a') + " and b\")"}));
}

}  // namespace
}  // namespace ostravik::testing
