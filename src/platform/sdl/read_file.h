// Reads a whole file into memory, so decoders never touch a half-read stream.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostravik {

// nullopt and `problem` set when the file cannot be read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::string& problem);

}  // namespace ostravik
