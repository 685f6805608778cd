// Whether a window could be shown at all, asked before SDL is: with nothing to
// connect to, SDL only adds complaints of its own.
#pragma once

#include <string>

namespace ostravik {

// Empty when there may be a display; else why there is none, in a few words.
std::string WhyNoDisplay();

}  // namespace ostravik
