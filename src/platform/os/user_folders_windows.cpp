#include <cstdlib>

#include "platform/os/user_folders.h"

namespace ostravik {

namespace fs = std::filesystem;

namespace {

// %APPDATA%\ostravik keeps both: the roaming profile is where Windows programs
// keep what follows the player from machine to machine.
std::optional<fs::path> AppDataFolder() {
  const wchar_t* app_data = _wgetenv(L"APPDATA");
  if (app_data == nullptr || !fs::path(app_data).is_absolute()) return std::nullopt;
  return fs::path(app_data) / L"ostravik";
}

}  // namespace

std::optional<fs::path> PlayerConfigFolder() { return AppDataFolder(); }

std::optional<fs::path> PlayerDataFolder() { return AppDataFolder(); }

}  // namespace ostravik
