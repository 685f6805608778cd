// Where the running program's own file lies, so that an installed game finds
// the asset pack installed beside it.
#pragma once

#include <filesystem>
#include <optional>

namespace ostravik {

std::optional<std::filesystem::path> ProgramFile();

}  // namespace ostravik
