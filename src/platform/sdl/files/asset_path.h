// Where the game's relative asset paths ("gra/title.jpg") are read from.
#pragma once

#include <string>

namespace ostravik {

std::string ResolveAssetPath(const std::string& root, const std::string& path);

}  // namespace ostravik
