// The keyboard's default layout of controller 1 and the lines that show it,
// made at build time from docs/facts/keys.tsv.
#pragma once

#include <SDL_scancode.h>

#include <span>
#include <string_view>

#include "platform/sdl/input/keyboard_layout.h"

namespace ostravik {

struct DefaultKey {
  SDL_Scancode key;
  KeyControl control;
};

std::span<const DefaultKey> DefaultKeys();

// "Keyboard (drives controller 1):" and a line for each key.
std::string_view KeyboardHelpText();

}  // namespace ostravik
