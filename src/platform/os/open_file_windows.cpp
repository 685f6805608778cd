#include <cerrno>
#include <filesystem>

#include "platform/os/open_file.h"
#include "platform/os/utf8_path.h"

namespace ostravik {

std::FILE* OpenForReading(const std::string& path) {
  const std::filesystem::path name = PathFromUtf8(path);
  std::FILE* file = _wfopen(name.c_str(), L"rb");
  if (file) return file;
  // Windows refuses to open a folder as "Permission denied"; the player is
  // told it is a folder, as on other systems. Looking may change errno.
  const int why = errno;
  std::error_code error;
  errno = why == EACCES && std::filesystem::is_directory(name, error) ? EISDIR : why;
  return nullptr;
}

}  // namespace ostravik
