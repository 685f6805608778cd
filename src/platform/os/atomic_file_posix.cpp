/*
 * Writes the new text to a uniquely named file beside the target, flushes and closes it, and only
 * then renames it over the target. The first step to fail sets the returned message, skips the
 * rename and has the temporary file removed.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/os/atomic_file.h"
#include "platform/os/folder_flush.h"

namespace ostravik {

namespace fs = std::filesystem;

namespace {

std::string LastError() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    // A signal came before anything was written: the same text is tried again.
    if (written < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so LastError would report a stale one.
    if (written == 0) errno = EIO;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

std::string ReplaceFileAtomically(const fs::path& path, std::string_view text) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return "cannot create the folder: " + error.message();

  // Staying in the target's folder keeps both names on one file system, which rename needs.
  std::string temporary = path.string() + ".XXXXXX";
  // mkstemp replaces the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return LastError();
  temporary = name.data();

  std::string failure;
  if (!WriteAll(fd, text) || ::fsync(fd) != 0) failure = LastError();
  // The descriptor is closed even after a failure, but an earlier message is kept.
  if (::close(fd) != 0 && failure.empty()) failure = LastError();
  if (failure.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) failure = LastError();
  if (!failure.empty()) {
    ::unlink(temporary.c_str());
    return failure;
  }
  // The rename changes the folder's entries, which the file's own fsync does not cover.
  FlushFolder(folder);
  return {};
}

}  // namespace ostravik
