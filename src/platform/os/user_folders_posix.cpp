/*
 * Feeds the environment to the shared rules; getenv gives null for an unset variable, which they
 * pass over as unusable.
 */
#include <cstdlib>

#include "platform/os/user_folders.h"

namespace ostravik {

namespace fs = std::filesystem;

std::optional<fs::path> PlayerConfigFolder() {
  return UserConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::optional<fs::path> PlayerDataFolder() {
  return UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace ostravik
