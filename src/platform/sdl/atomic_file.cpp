/*
 * Writes the text to a temporary file, flushes it, renames it over the target and then flushes the
 * folder. The first failure is kept in `why` and skips the later steps, except that the descriptor
 * is closed in any case.
 */
#include "platform/sdl/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace ostravik {
namespace {

std::string Failure(const char* what) { return std::string(what) + " (" + std::strerror(errno) + ")"; }

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    // A signal that arrives before anything is written is no failure: try again. A short write
    // just moves `done` forward.
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// The rename is only lasting once the folder's own entry is on the disk.
void SyncFolder(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::string WriteFileAtomically(const std::string& path, const std::string& text) {
  // In the same folder, because rename cannot cross file systems; the process number keeps two
  // running games from sharing the name.
  const std::string temporary = path + ".partial-" + std::to_string(getpid());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Failure("cannot create a file there");
  std::string why;
  if (!WriteAll(fd, text)) why = Failure("cannot write");
  // Flushed before the rename, or a crash could leave the new name on a file whose contents never
  // reached the disk.
  if (why.empty() && fsync(fd) != 0) why = Failure("cannot flush to the disk");
  if (close(fd) != 0 && why.empty()) why = Failure("cannot write");
  if (why.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) why = Failure("cannot rename");
  if (!why.empty()) {
    unlink(temporary.c_str());
    return why;
  }
  // The new file is already in place, so a folder that cannot be flushed is not reported.
  SyncFolder(path);
  return "";
}

}  // namespace ostravik
