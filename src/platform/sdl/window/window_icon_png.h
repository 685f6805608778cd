// The window's icon as a PNG file, made at build time from the hero's picture
// as the desktop icons are (packaging/make_window_icon.py). Empty where the
// system gives the window an icon of its own.
#pragma once

#include <span>

namespace ostravik {

std::span<const unsigned char> WindowIconPng();

}  // namespace ostravik
