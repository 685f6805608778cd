#include "platform/os/display.h"

namespace ostravik {

// Every Windows session has its desktop; SDL says so itself when it has none.
std::string WhyNoDisplay() { return ""; }

}  // namespace ostravik
