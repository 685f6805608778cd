/*
 * Decodes the embedded PNG into an SDL surface for the window; with no bytes, or a failed open or
 * decode, the surface is null and the window is left alone.
 */
#include "platform/sdl/window/window_icon.h"

#include <SDL_image.h>

#include <span>

#include "platform/sdl/window/window_icon_png.h"

namespace ostravik {

SurfacePointer WindowIcon() {
  const std::span<const unsigned char> png = WindowIconPng();
  if (png.empty()) return {nullptr, SDL_FreeSurface};
  SDL_RWops* file = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  // The 1 makes IMG_Load_RW close the stream, also when decoding fails.
  return {file ? IMG_Load_RW(file, 1) : nullptr, SDL_FreeSurface};
}

void ShowWindowIcon(SDL_Window* window) {
  if (const SurfacePointer icon = WindowIcon()) SDL_SetWindowIcon(window, icon.get());
}

}  // namespace ostravik
