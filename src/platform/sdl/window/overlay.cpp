/*
 * Measures the lines, then draws them in one framed panel over a copy of the picture. With no
 * lines the picture is handed back untouched and no canvas is made; otherwise the result stays in
 * the overlay's canvas until the next drawing call.
 */
#include "platform/sdl/window/overlay.h"

#include <algorithm>
#include <cstddef>

namespace ostravik {
namespace {

// As the notices look.
constexpr Color Panel = PackColor(16, 16, 32);
constexpr Color Frame = PackColor(200, 200, 220);
constexpr Color Heading = PackColor(255, 220, 120);
constexpr Color Words = PackColor(255, 255, 255);
constexpr int Opacity = 200;
constexpr int Margin = 8, Padding = 6, LineHeight = 18;

}  // namespace

// Continuation bytes, 0x80 to 0xBF, add nothing, so each character counts once, by its first byte:
// "時 A" is 16 + 8 + 8 = 32 pixels though it has five bytes.
int TextWidth(const std::string& text) {
  int width = 0;
  for (const char byte : text) {
    const auto unit = static_cast<unsigned char>(byte);
    if (unit < 0x80) {
      width += 8;
    } else if (unit >= 0xC0) {  // the lead byte of a character beyond ASCII
      width += 16;
    }
  }
  return width;
}

const uint32_t* Overlay::Over(const uint32_t* picture, TextRenderer& text) {
  if (lines_.empty()) return picture;
  if (!canvas_) canvas_ = std::make_unique<Canvas>();
  Canvas& screen = *canvas_;
  screen.CopyFrom(picture);
  int widest = 0;
  for (const std::string& line : lines_) widest = std::max(widest, TextWidth(line));
  const int lines = static_cast<int>(lines_.size());
  const int right = std::min(Margin + widest + 2 * Padding, Canvas::Width - Margin);
  const int top = Margin;
  const int bottom = std::min(top + lines * LineHeight + 2 * Padding, Canvas::Height - Margin);
  screen.SetOpacity(Opacity);
  screen.PaintBox(Margin, top, right, bottom, Panel, true);
  screen.SetOpacity(255);
  screen.PaintBox(Margin, top, right, bottom, Frame, false);
  // The first line names what the others are about.
  for (int i = 0; i < lines; ++i) {
    // The extra pixel centres a 16-pixel line in its 18-pixel row.
    text.Draw(screen, Margin + Padding, top + Padding + 1 + i * LineHeight,
              i == 0 ? Heading : Words, lines_[static_cast<size_t>(i)]);
  }
  return screen.pixels();
}

}  // namespace ostravik
