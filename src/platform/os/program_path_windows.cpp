#include <windows.h>

#include <string>

#include "platform/os/program_path.h"

namespace ostravik {

namespace fs = std::filesystem;

std::optional<fs::path> ProgramFile() {
  // The length is not known beforehand: a path that fills the buffer may have
  // been cut, so try again with a larger one.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return std::nullopt;
    if (length < name.size()) {
      name.resize(length);
      return fs::path(name);
    }
    if (name.size() >= 32768) return std::nullopt;
    name.resize(name.size() * 2);
  }
}

}  // namespace ostravik
