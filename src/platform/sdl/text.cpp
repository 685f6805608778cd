#include "platform/sdl/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/sdl/canvas.h"
#include "platform/sdl/report.h"

namespace ostravik {

constexpr int kFontPixels = 16;

TextRenderer::~TextRenderer() { Close(); }

bool TextRenderer::Open(const std::string& font_path) {
  Close();
  if (!TTF_WasInit() && TTF_Init() != 0) {
    ReportProblem("font", std::string("cannot start the font renderer (") + TTF_GetError() + ")");
    return false;
  }
  font_ = TTF_OpenFont(font_path.c_str(), kFontPixels);
  if (!font_) {
    ReportProblem(font_path, std::string("cannot open font, text is not drawn (") +
                                 TTF_GetError() + ")");
    return false;
  }
  return true;
}

void TextRenderer::Close() {
  if (font_) TTF_CloseFont(font_);
  font_ = nullptr;
}

void TextRenderer::Draw(Canvas& canvas, int x, int y, Color color, const std::string& text) {
  if (!font_ || text.empty() || canvas.opacity() == 0) return;
  // Solid rendering gives one palette index per pixel: 0 background, 1 glyph.
  // The surface is as tall as the font's line, its baseline at the ascent.
  const SDL_Color white = {255, 255, 255, 255};
  SDL_Surface* glyphs = TTF_RenderUTF8_Solid(font_, text.c_str(), white);
  if (!glyphs) return;
  canvas.DrawMask(x, y, static_cast<const uint8_t*>(glyphs->pixels), glyphs->w, glyphs->h,
                  glyphs->pitch, color);
  SDL_FreeSurface(glyphs);
}

}  // namespace ostravik
