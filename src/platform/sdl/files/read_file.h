// Reads a file into memory, so decoders never touch a half-read stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostravik {

// nullopt and `problem` set when the file cannot be read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::string& problem);

// The first `limit` bytes, or fewer when the file is shorter; `whole` says
// whether they are all of it. Fails as ReadWholeFile does.
std::optional<std::vector<uint8_t>> ReadFileStart(const std::string& path, size_t limit,
                                                  bool& whole, std::string& problem);

}  // namespace ostravik
