// The kit's one font: IPAGothic at 16 pixels, drawn without antialiasing.
#pragma once

#include <string>

#include "platform/kit.h"

struct _TTF_Font;

namespace ostravik {

class Canvas;

constexpr const char* kDefaultFontPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

class TextRenderer {
 public:
  TextRenderer() = default;
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;
  ~TextRenderer();

  // False, with one line on stderr, when the font cannot be opened; text is then not drawn.
  bool Open(const std::string& font_path);
  void Close();
  // UTF-8 text with its top-left corner at (x, y).
  void Draw(Canvas& canvas, int x, int y, Color color, const std::string& text);

 private:
  _TTF_Font* font_ = nullptr;
};

}  // namespace ostravik
