#include "platform/os/open_file.h"
#include "platform/os/utf8_path.h"

namespace ostravik {

std::FILE* OpenForReading(const std::string& path) {
  return _wfopen(PathFromUtf8(path).c_str(), L"rb");
}

}  // namespace ostravik
