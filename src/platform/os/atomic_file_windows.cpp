/*
 * Writes the new text to a randomly named file beside the target, flushes and closes it, then
 * moves it over the target. The C runtime calls report through errno and the move through the
 * Windows error code, so their messages come from different helpers. After a failure the temporary
 * file is removed and the first message returned.
 */
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <system_error>

#include "platform/os/atomic_file.h"
#include "platform/os/windows_text.h"

namespace ostravik {

namespace fs = std::filesystem;

namespace {

std::string LastError() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    // _write returns an int, so a chunk stays within INT_MAX: 3 GiB goes as 2147483647 bytes, then
    // 1073741825, if each is written whole.
    const unsigned chunk = text.size() > INT_MAX ? INT_MAX : static_cast<unsigned>(text.size());
    const int written = _write(fd, text.data(), chunk);
    if (written == 0) errno = EIO;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// A new file beside path, under a name no other file has; -1 when none can be made.
int CreateTemporary(const fs::path& path, fs::path& temporary) {
  std::random_device entropy;
  // Only a name already taken leads to another try; other errors end the search at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = path;
    temporary += L"." + std::to_wstring(entropy()) + L".partial";
    int fd = -1;
    // _O_EXCL refuses an existing file instead of opening it, and _O_BINARY keeps "\n" from being
    // written as "\r\n".
    const errno_t failed =
        _wsopen_s(&fd, temporary.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY | _O_NOINHERIT,
                  _SH_DENYRW, _S_IREAD | _S_IWRITE);
    if (!failed) return fd;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

std::string ReplaceFileAtomically(const fs::path& path, std::string_view text) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return "cannot create the folder: " + error.message();

  fs::path temporary;
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) return LastError();

  std::string failure;
  // _commit flushes the file to the disk, as fsync does.
  if (!WriteAll(fd, text) || _commit(fd) != 0) failure = LastError();
  // Closing comes before the move, since the file was opened with sharing denied and could not be
  // renamed while open.
  if (_close(fd) != 0 && failure.empty()) failure = LastError();
  // MOVEFILE_WRITE_THROUGH returns only once the rename is on the disk.
  if (failure.empty() && !MoveFileExW(temporary.c_str(), path.c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    failure = LastErrorText();
  }
  if (!failure.empty()) {
    // The message is already stored, so an error here cannot replace it.
    _wunlink(temporary.c_str());
    return failure;
  }
  return {};
}

}  // namespace ostravik
