// The kit's one font: IPAGothic at 16 pixels, drawn without antialiasing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/kit.h"
#include "platform/os/installed_files.h"
#include "platform/os/mapped_file.h"
#include "platform/os/utf8_path.h"

struct _TTF_Font;

namespace ostravik {

class Canvas;

// IPAGothic as the system keeps it (on Windows, the copy beside the program).
inline std::string DefaultFontPath() { return Utf8FromPath(DefaultFontFile()); }

class TextRenderer {
 public:
  TextRenderer() = default;
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;
  ~TextRenderer();

  // False, with one line on stderr, when the font cannot be opened; text is
  // then not drawn. The glyphs of `prepared` (UTF-8) are made at once.
  bool Open(const std::string& font_path, const std::string& prepared = "");
  void Close();
  // UTF-8 text with its top-left corner at (x, y).
  void Draw(Canvas& canvas, int x, int y, Color color, const std::string& text);

 private:
  // One character as the font draws it alone. It is `placeable` when it
  // stays inside its own advance: the font then draws a text as these
  // pictures side by side, and a text of known characters renders nothing.
  struct Glyph {
    std::vector<uint8_t> mask;  // width x height, one byte per pixel, non-zero where drawn
    int width = 0;
    int height = 0;
    bool placeable = false;
  };

  // One rendered text, kept so that drawing it again renders nothing.
  struct Rendered {
    std::string text;
    std::vector<uint8_t> mask;  // width x height, one byte per pixel, non-zero where drawn
    int width = 0;
    int height = 0;
    uint64_t last_used = 0;
  };
  static constexpr size_t CachedTexts = 32;

  const Glyph& GlyphOf(char32_t code, const char* utf8, size_t bytes);
  bool DrawGlyphs(Canvas& canvas, int x, int y, Color color, const std::string& text);
  const Rendered* Render(const std::string& text);

  MappedFile font_file_;  // read by the font for as long as it is open
  _TTF_Font* font_ = nullptr;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::array<Rendered, CachedTexts> cache_;
  uint64_t draws_ = 0;
};

}  // namespace ostravik
