#include <io.h>

#include <filesystem>

#include "platform/os/utf8_path.h"
#include "platform/os/writable.h"

namespace ostravik {

std::string WhyNotWritable(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file = PathFromUtf8(path);
  if (file.filename().empty()) return "it names a folder";
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code error;
  if (fs::is_directory(file, error)) return "it is a folder";
  if (!fs::exists(folder, error)) return "there is no folder " + Utf8FromPath(folder);
  if (!fs::is_directory(folder, error)) return Utf8FromPath(folder) + " is not a folder";
  // The file is written beside itself and renamed, so the folder must take new files.
  constexpr int WriteAccess = 2;
  if (_waccess(folder.c_str(), WriteAccess) != 0) {
    return "the folder " + Utf8FromPath(folder) + " is not writable";
  }
  return "";
}

}  // namespace ostravik
