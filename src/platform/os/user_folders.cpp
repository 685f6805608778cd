/*
 * Works out the folders from values handed in, never reading the environment itself; both lookups
 * share one rule and differ only in the part below home.
 */
#include "platform/os/user_folders.h"

namespace ostravik {

namespace fs = std::filesystem;

namespace {

// An empty string fails as well: its first character is the terminator.
bool IsAbsolute(const char* value) { return value != nullptr && value[0] == '/'; }

std::optional<fs::path> XdgFolder(const char* xdg_home, const char* home,
                                  const fs::path& below_home) {
  // The XDG value stands in for home and below_home together: /x gives /x/ostravik, home /h gives
  // /h/.config/ostravik.
  if (IsAbsolute(xdg_home)) return fs::path(xdg_home) / "ostravik";
  if (IsAbsolute(home)) return fs::path(home) / below_home / "ostravik";
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> UserConfigFolder(const char* xdg_config_home, const char* home) {
  return XdgFolder(xdg_config_home, home, ".config");
}

std::optional<fs::path> UserDataFolder(const char* xdg_data_home, const char* home) {
  return XdgFolder(xdg_data_home, home, fs::path(".local") / "share");
}

}  // namespace ostravik
