/*
 * Keeps one line of words with an end time and paints it in a framed panel over a copy of the
 * picture. The caller's picture stays as it was, and the result lives in the notice's canvas until
 * the next call that draws there.
 */
#include "platform/sdl/window/notice.h"

#include <algorithm>

namespace ostravik {
namespace {

constexpr Color Panel = PackColor(16, 16, 32);
constexpr Color Frame = PackColor(200, 200, 220);
constexpr Color Words = PackColor(255, 255, 255);
constexpr int Opacity = 200;
constexpr int Margin = 8, Padding = 6, LineHeight = 16;
// The font is fixed-width: 8 pixels a half-width character.
constexpr int CharWidth = 8;

}  // namespace

void Notice::Show(std::string words, uint64_t now_ms) {
  words_ = std::move(words);
  until_ms_ = now_ms + ShownMs;
}

const uint32_t* Notice::Over(const uint32_t* picture, TextRenderer& text, uint64_t now_ms) {
  if (!Visible(now_ms)) return picture;
  if (!canvas_) canvas_ = std::make_unique<Canvas>();
  Canvas& screen = *canvas_;
  screen.CopyFrom(picture);
  // 19 ASCII characters give 19 * 8 + 12 = 164 pixels; the cap of 624 keeps the right margin.
  const int width = std::min(static_cast<int>(words_.size()) * CharWidth + 2 * Padding,
                             Canvas::Width - 2 * Margin);
  const int right = Margin + width, bottom = Margin + LineHeight + 2 * Padding;
  screen.SetOpacity(Opacity);
  screen.PaintBox(Margin, Margin, right, bottom, Panel, true);
  // Only the panel lets the picture through; frame and words are drawn solid.
  screen.SetOpacity(255);
  screen.PaintBox(Margin, Margin, right, bottom, Frame, false);
  text.Draw(screen, Margin + Padding, Margin + Padding, Words, words_);
  return screen.pixels();
}

}  // namespace ostravik
