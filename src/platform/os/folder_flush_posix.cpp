#include <fcntl.h>
#include <unistd.h>

#include "platform/os/folder_flush.h"

namespace ostravik {

// The rename itself lives in the folder's entry, which reaches the disk only
// when the folder is flushed.
void FlushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace ostravik
