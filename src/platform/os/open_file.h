// Opening a file by its UTF-8 name with the C library's stdio.
#pragma once

#include <cstdio>
#include <string>

namespace ostravik {

// std::fopen(path, "rb"), except that on Windows the name does not go
// through the ANSI code page. Null, with errno set, when it cannot be opened;
// EISDIR where a system refuses to open a folder.
std::FILE* OpenForReading(const std::string& path);

}  // namespace ostravik
