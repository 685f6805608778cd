#include "platform/sdl/files/read_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/os/arriving_files.h"
#include "platform/os/open_file.h"

namespace ostravik {
namespace {

struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

// The size a regular file reports, so that it is read in one piece instead
// of growing (and copying) the buffer chunk by chunk; 0 when unknown.
size_t ExpectedSize(std::FILE* file) {
  struct stat status {};
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
    return 0;
  }
  return static_cast<size_t>(status.st_size);
}

// Why the file could not be used, from errno; a folder is called one, whether
// the system refused to open it or to read it.
std::string Problem(const char* what) {
  if (errno == EISDIR) return "it is a folder, not a file";
  return std::string(what) + " (" + std::strerror(errno) + ")";
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileStart(const std::string& path, size_t limit,
                                                  bool& whole, std::string& problem) {
  AwaitFile(path);
  File file(OpenForReading(path));
  if (!file) {
    problem = Problem("cannot open");
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(std::min(ExpectedSize(file.get()), limit));
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  // Whatever the size did not tell: a file that grew, or one of no known size.
  uint8_t chunk[65536];
  whole = false;
  while (bytes.size() < limit) {
    const size_t got =
        std::fread(chunk, 1, std::min(sizeof chunk, limit - bytes.size()), file.get());
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (got == 0) {
      whole = true;
      break;
    }
  }
  if (std::ferror(file.get())) {
    problem = Problem("cannot read");
    return std::nullopt;
  }
  if (!whole && std::fgetc(file.get()) == EOF) whole = !std::ferror(file.get());
  if (bytes.empty()) {
    problem = whole ? "empty file" : Problem("cannot read");
    return std::nullopt;
  }
  if (whole) LetGoOfFile(path);
  return bytes;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::string& problem) {
  bool whole = false;
  return ReadFileStart(path, std::numeric_limits<size_t>::max(), whole, problem);
}

}  // namespace ostravik
