// A key going down or up, put into SDL's queue as the keyboard would, so that a
// window test can play without a player.
#pragma once

#include <SDL.h>

namespace ostravik::e2e {

inline void PushKey(SDL_Scancode key, Uint32 type) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = key;
  event.key.keysym.sym = SDL_GetKeyFromScancode(key);
  SDL_PushEvent(&event);
}

}  // namespace ostravik::e2e
