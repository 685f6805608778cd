#include "platform/sdl/image/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>

#include "platform/os/arriving_files.h"
#include "platform/sdl/image/canvas.h"
#include "platform/sdl/report.h"

namespace ostravik {
namespace {

constexpr int FontPixels = 16;
constexpr SDL_Color White = {255, 255, 255, 255};

struct Character {
  char32_t code = 0;
  size_t bytes = 0;  // 0: not a character the glyphs may show
};

// Latin, kana, the CJK ideographs and full-width forms: scripts whose
// characters look the same alone as beside others. Anything else, and every
// control character, is drawn as a whole text by the font.
bool StandsAlone(char32_t code) {
  return (code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code < 0x300) ||
         (code >= 0x3000 && code < 0xA000) || (code >= 0xFF00 && code < 0xFFF0);
}

// The UTF-8 character at `at`, if it is well formed and stands alone.
Character NextCharacter(const std::string& text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  size_t bytes = 1;
  char32_t code = lead, least = 0;
  if ((lead & 0xE0) == 0xC0) {
    bytes = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    bytes = 3, code = lead & 0x0F, least = 0x800;
  } else if (lead >= 0x80) {
    return {};
  }
  if (bytes > text.size() - at) return {};
  for (size_t i = 1; i < bytes; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {};
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  if (code < least || !StandsAlone(code)) return {};
  return {code, bytes};
}

// The palette indices of a solid rendering, row after row without padding.
void CopyMask(const SDL_Surface& surface, std::vector<uint8_t>& mask) {
  mask.resize(static_cast<size_t>(surface.w) * surface.h);
  for (int row = 0; row < surface.h; ++row) {
    const auto* line =
        static_cast<const uint8_t*>(surface.pixels) + static_cast<size_t>(row) * surface.pitch;
    std::copy(line, line + surface.w, mask.begin() + static_cast<ptrdiff_t>(row) * surface.w);
  }
}

}  // namespace

TextRenderer::~TextRenderer() { Close(); }

bool TextRenderer::Open(const std::string& font_path, const std::string& prepared) {
  Close();
  if (!TTF_WasInit() && TTF_Init() != 0) {
    ReportProblem("font", std::string("cannot start the font renderer (") + TTF_GetError() + ")");
    return false;
  }
  // Read through a file, the font costs a few system calls for every glyph
  // it makes: a tenth of a millisecond each, in the frame that first shows it.
  std::string problem;
  AwaitFile(font_path);
  if (font_file_.Map(font_path, problem) && font_file_.size() > INT_MAX) {
    font_file_.Unmap();
    problem = "file too large";
  }
  if (!font_file_.data()) {
    ReportProblem(font_path, "cannot open font, text is not drawn: " + problem);
    return false;
  }
  SDL_RWops* bytes = SDL_RWFromConstMem(font_file_.data(), static_cast<int>(font_file_.size()));
  font_ = TTF_OpenFontRW(bytes, 1, FontPixels);
  if (!font_) {
    font_file_.Unmap();
    ReportProblem(font_path,
                  std::string("cannot open font, text is not drawn (") + TTF_GetError() + ")");
    return false;
  }
  for (size_t at = 0; at < prepared.size();) {
    const Character character = NextCharacter(prepared, at);
    if (character.bytes != 0) GlyphOf(character.code, &prepared[at], character.bytes);
    at += std::max<size_t>(character.bytes, 1);
  }
  return true;
}

void TextRenderer::Close() {
  if (font_) TTF_CloseFont(font_);
  font_ = nullptr;
  font_file_.Unmap();
  glyphs_.clear();
  cache_ = {};
}

const TextRenderer::Glyph& TextRenderer::GlyphOf(char32_t code, const char* utf8, size_t bytes) {
  const auto found = glyphs_.find(code);
  if (found != glyphs_.end()) return found->second;
  Glyph& glyph = glyphs_[code];
  char alone[5] = {};
  std::copy_n(utf8, bytes, alone);
  SDL_Surface* drawn = TTF_RenderUTF8_Solid(font_, alone, White);
  int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
  if (drawn && TTF_GlyphMetrics32(font_, code, &min_x, &max_x, &min_y, &max_y, &advance) == 0) {
    CopyMask(*drawn, glyph.mask);
    glyph.width = drawn->w;
    glyph.height = drawn->h;
    glyph.placeable = drawn->w == advance && min_x >= 0 && max_x <= advance;
  }
  if (drawn) SDL_FreeSurface(drawn);
  return glyph;
}

// A text of characters that each keep to their own advance is those
// characters side by side, pixel for pixel, whatever its length.
bool TextRenderer::DrawGlyphs(Canvas& canvas, int x, int y, Color color, const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    const Character character = NextCharacter(text, at);
    if (character.bytes == 0 || !GlyphOf(character.code, &text[at], character.bytes).placeable) {
      return false;
    }
    at += character.bytes;
  }
  // The pen only moves right and stops at the canvas's edge, so it stays an int.
  int pen = x;
  for (size_t at = 0; at < text.size() && pen < Canvas::Width;) {
    const Character character = NextCharacter(text, at);
    const Glyph& glyph = glyphs_.find(character.code)->second;
    canvas.DrawMask(pen, y, glyph.mask.data(), glyph.width, glyph.height, glyph.width, color);
    pen += glyph.width;
    at += character.bytes;
  }
  return true;
}

// The least recently drawn slot makes room for a text not drawn lately.
const TextRenderer::Rendered* TextRenderer::Render(const std::string& text) {
  ++draws_;
  Rendered* oldest = &cache_.front();
  for (Rendered& slot : cache_) {
    if (slot.last_used != 0 && slot.text == text) {
      slot.last_used = draws_;
      return &slot;
    }
    if (slot.last_used < oldest->last_used) oldest = &slot;
  }
  // Solid rendering gives one palette index per pixel: 0 background, 1 glyph.
  // The surface is as tall as the font's line, its baseline at the ascent.
  SDL_Surface* glyphs = TTF_RenderUTF8_Solid(font_, text.c_str(), White);
  if (!glyphs) return nullptr;
  oldest->text = text;
  oldest->width = glyphs->w;
  oldest->height = glyphs->h;
  CopyMask(*glyphs, oldest->mask);
  SDL_FreeSurface(glyphs);
  oldest->last_used = draws_;
  return oldest;
}

void TextRenderer::Draw(Canvas& canvas, int x, int y, Color color, const std::string& text) {
  if (!font_ || text.empty() || canvas.opacity() == 0) return;
  if (DrawGlyphs(canvas, x, y, color, text)) return;
  const Rendered* rendered = Render(text);
  if (!rendered) return;
  canvas.DrawMask(x, y, rendered->mask.data(), rendered->width, rendered->height, rendered->width,
                  color);
}

}  // namespace ostravik
