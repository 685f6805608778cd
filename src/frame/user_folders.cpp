/*
 * Builds the data folder's path from the first of two environment values that is absolute; it
 * creates nothing on disk.
 */
#include "frame/user_folders.h"

namespace ostravik {

namespace fs = std::filesystem;

namespace {

// An empty value fails too: its first character is the terminator.
bool IsAbsolute(const char* value) { return value != nullptr && value[0] == '/'; }

}  // namespace

std::optional<fs::path> UserDataFolder(const char* xdg_data_home, const char* home) {
  if (IsAbsolute(xdg_data_home)) return fs::path(xdg_data_home) / "ostravik";
  if (IsAbsolute(home)) return fs::path(home) / ".local" / "share" / "ostravik";
  return std::nullopt;
}

}  // namespace ostravik
