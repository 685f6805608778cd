// The per-user folders where the game keeps the player's settings and what it
// writes for the player (the best run), after the XDG base directory rules.
#pragma once

#include <filesystem>
#include <optional>

namespace ostravik {

// $XDG_CONFIG_HOME/ostravik, else $HOME/.config/ostravik.
std::optional<std::filesystem::path> UserConfigFolder(const char* xdg_config_home,
                                                      const char* home);

// $XDG_DATA_HOME/ostravik, else $HOME/.local/share/ostravik.
std::optional<std::filesystem::path> UserDataFolder(const char* xdg_data_home, const char* home);

// Both read from this process's environment. A relative XDG variable is
// ignored, as the rules ask; with neither variable usable there is no folder.
// On Windows both are %APPDATA%\ostravik.
std::optional<std::filesystem::path> PlayerConfigFolder();
std::optional<std::filesystem::path> PlayerDataFolder();

}  // namespace ostravik
