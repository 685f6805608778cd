// A file mapped read-only into memory: its pages are read only when touched,
// and touching one again costs no system call.
#pragma once

#include <cstddef>
#include <string>

namespace ostravik {

class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() { Unmap(); }

  // False, with `problem` set, when the file cannot be opened or mapped.
  bool Map(const std::string& path, std::string& problem);
  void Unmap();

  const void* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  void* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace ostravik
