/*
 * Reads a file to its end in 64 KiB chunks and returns the bytes, or a reason why there are none.
 * An empty file counts as a failure, so a returned vector has at least one byte.
 */
#include "platform/sdl/read_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace ostravik {

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::string& problem) {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  // The closer runs on every return, but not for a null pointer.
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    problem = std::string("cannot open (") + std::strerror(errno) + ")";
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  for (;;) {
    const size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
    bytes.insert(bytes.end(), chunk, chunk + got);
    // A short read means end of file or an error; ferror below tells which.
    if (got < sizeof chunk) break;
  }
  if (std::ferror(file.get())) {
    problem = std::string("cannot read (") + std::strerror(errno) + ")";
    return std::nullopt;
  }
  if (bytes.empty()) {
    problem = "empty file";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace ostravik
