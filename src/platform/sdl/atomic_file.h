// Replaces a file so that it is always either the old one or the whole new one.
#pragma once

#include <string>

namespace ostravik {

// Writes `text` to a temporary file beside `path`, flushes it to the disk and
// renames it over `path`. Empty on success, else why it failed; the old file
// is then untouched and no temporary file is left behind.
std::string WriteFileAtomically(const std::string& path, const std::string& text);

}  // namespace ostravik
