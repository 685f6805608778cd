/*
 * Turns text into one-byte-per-pixel masks with SDL_ttf and lets the canvas paint them in the
 * wanted colour. Draw asks Render for the mask, which comes from a small cache or is made anew;
 * colour is no part of the cache key, so one mask serves them all. Until Open has succeeded, Draw
 * does nothing.
 */
#include "platform/sdl/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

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
  // The masks belong to the font just closed, so a font opened later must not find them.
  cache_ = {};
}

// The least recently drawn slot makes room for a text not drawn lately.
const TextRenderer::Rendered* TextRenderer::Render(const std::string& text) {
  ++draws_;
  Rendered* oldest = &cache_.front();
  for (Rendered& slot : cache_) {
    // A last_used of 0 marks a slot never filled, whose empty text must not count as a match.
    if (slot.last_used != 0 && slot.text == text) {
      slot.last_used = draws_;
      return &slot;
    }
    if (slot.last_used < oldest->last_used) oldest = &slot;
  }
  // Solid rendering gives one palette index per pixel: 0 background, 1 glyph.
  // The surface is as tall as the font's line, its baseline at the ascent.
  const SDL_Color white = {255, 255, 255, 255};
  SDL_Surface* glyphs = TTF_RenderUTF8_Solid(font_, text.c_str(), white);
  // A failed rendering returns before the oldest slot is touched, so its text and mask still
  // match.
  if (!glyphs) return nullptr;
  oldest->text = text;
  oldest->width = glyphs->w;
  oldest->height = glyphs->h;
  oldest->mask.resize(static_cast<size_t>(glyphs->w) * glyphs->h);
  for (int row = 0; row < glyphs->h; ++row) {
    // Surface rows may be padded, the mask is not: with w 10 and pitch 12, row 2 is read from byte
    // 24 and written at 20.
    const auto* line = static_cast<const uint8_t*>(glyphs->pixels) + static_cast<size_t>(row) * glyphs->pitch;
    std::copy(line, line + glyphs->w, oldest->mask.begin() + static_cast<ptrdiff_t>(row) * glyphs->w);
  }
  SDL_FreeSurface(glyphs);
  oldest->last_used = draws_;
  return oldest;
}

void TextRenderer::Draw(Canvas& canvas, int x, int y, Color color, const std::string& text) {
  if (!font_ || text.empty() || canvas.opacity() == 0) return;
  const Rendered* rendered = Render(text);
  if (!rendered) return;
  canvas.DrawMask(x, y, rendered->mask.data(), rendered->width, rendered->height, rendered->width,
                  color);
}

}  // namespace ostravik
