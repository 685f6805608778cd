/*
 * Judges from the environment alone, connecting to nothing: one of three variables is enough, and
 * an empty one counts as unset.
 */
#include <cstdlib>

#include "platform/os/display.h"

namespace ostravik {
namespace {

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

std::string WhyNoDisplay() {
  if (HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY") || HasEnv("SDL_VIDEODRIVER")) return "";
  return "no display found (DISPLAY is not set)";
}

}  // namespace ostravik
