// The picture in the window's title bar and in the task bar.
#pragma once

#include <SDL.h>

#include <memory>

namespace ostravik {

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The icon as a picture; null where the system gives the window an icon of
// its own, or should it not decode.
SurfacePointer WindowIcon();

// Without a picture of ours, the window keeps the icon the system gives it:
// nothing the player needs to be told.
void ShowWindowIcon(SDL_Window* window);

}  // namespace ostravik
