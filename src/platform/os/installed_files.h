// Where an installed game keeps its files, as each system lays them out.
#pragma once

#include <filesystem>

namespace ostravik {

// The asset pack of a game whose program is `program`: share/ostravik/data
// of the same prefix on Linux, data\ beside the program in the Windows zip.
std::filesystem::path InstalledPackFolder(const std::filesystem::path& program);

// The font the kit draws its text with: the system's IPAGothic on Linux, the
// copy in font\ beside the program on Windows.
std::filesystem::path DefaultFontFile();

}  // namespace ostravik
