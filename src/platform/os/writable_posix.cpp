#include <unistd.h>

#include <filesystem>

#include "platform/os/writable.h"

namespace ostravik {

std::string WhyNotWritable(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  if (file.filename().empty()) return "it names a folder";
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code error;
  if (fs::is_directory(file, error)) return "it is a folder";
  if (!fs::exists(folder, error)) return "there is no folder " + folder.string();
  if (!fs::is_directory(folder, error)) return folder.string() + " is not a folder";
  // The file is written beside itself and renamed, so the folder must take new files.
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    return "the folder " + folder.string() + " is not writable";
  }
  return "";
}

}  // namespace ostravik
