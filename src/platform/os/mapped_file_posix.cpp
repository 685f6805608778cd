/*
 * Maps a whole regular file, private and read-only. Map drops any earlier mapping first, so a
 * failed call leaves the object empty; data_ and size_ change together.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/mapped_file.h"

namespace ostravik {
namespace {

std::string Reason(const char* what) {
  return std::string(what) + " (" + std::strerror(errno) + ")";
}

}  // namespace

bool MappedFile::Map(const std::string& path, std::string& problem) {
  Unmap();
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) {
    problem = Reason("cannot open");
    return false;
  }
  struct stat status {};
  bool mapped = false;
  if (fstat(file, &status) != 0) {
    // Reason reads errno, so it must come before close(), which may change it.
    problem = Reason("cannot read");
  } else if (!S_ISREG(status.st_mode) || status.st_size <= 0) {
    // mmap refuses a length of zero, so an empty file is turned away here, as folders and devices
    // are.
    problem = "not a file with contents";
  } else {
    const auto size = static_cast<size_t>(status.st_size);
    void* data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
    if (data == MAP_FAILED) {
      problem = Reason("cannot map");
    } else {
      data_ = data;
      size_ = size;
      mapped = true;
    }
  }
  // The mapping outlives the descriptor, which is therefore closed on success too.
  close(file);
  return mapped;
}

void MappedFile::Unmap() {
  if (data_) munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace ostravik
