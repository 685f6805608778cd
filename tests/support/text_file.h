// The whole of a file the test reads back, byte for byte; empty when it
// cannot be read.
#pragma once

#include <filesystem>
#include <string>

namespace ostravik::testing {

std::string ReadText(const std::filesystem::path& path);

}  // namespace ostravik::testing
