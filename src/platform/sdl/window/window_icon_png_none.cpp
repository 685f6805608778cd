// Windows gives the window the program's own icon (its resource, drawn for
// every size the system shows), and a page has no title bar to show one in.
#include "platform/sdl/window/window_icon_png.h"

namespace ostravik {

std::span<const unsigned char> WindowIconPng() { return {}; }

}  // namespace ostravik
