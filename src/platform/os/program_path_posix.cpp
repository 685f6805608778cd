/*
 * Reads the link Linux keeps to the running executable; when it cannot be read, there is no path.
 */
#include <system_error>

#include "platform/os/program_path.h"

namespace ostravik {

namespace fs = std::filesystem;

std::optional<fs::path> ProgramFile() {
  std::error_code error;
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return executable;
}

}  // namespace ostravik
