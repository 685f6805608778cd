/*
 * Hands the name's bytes to fopen unchanged, with no conversion.
 */
#include "platform/os/open_file.h"

namespace ostravik {

std::FILE* OpenForReading(const std::string& path) { return std::fopen(path.c_str(), "rb"); }

}  // namespace ostravik
