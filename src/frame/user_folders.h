// The per-user folder where the game keeps what it writes for the player,
// after the XDG base directory rules.
#pragma once

#include <filesystem>
#include <optional>

namespace ostravik {

// $XDG_DATA_HOME/ostravik, else $HOME/.local/share/ostravik. A relative
// $XDG_DATA_HOME is ignored, as the rules ask; with neither variable usable
// there is no folder. The arguments are the variables' values or null.
std::optional<std::filesystem::path> UserDataFolder(const char* xdg_data_home, const char* home);

}  // namespace ostravik
