// File names are UTF-8 strings everywhere in the game (the asset names are
// Japanese). A path made from a plain std::string would, on Windows, go
// through the ANSI code page; these conversions never do.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ostravik {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace ostravik
