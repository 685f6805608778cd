/*
 * Maps a whole disk file read-only through a file handle, a mapping object and a view. Map drops
 * any earlier view first, so a failed call leaves the object empty; on success only the view's
 * address and size are kept, and both handles are closed.
 */
#include <windows.h>

#include "platform/os/mapped_file.h"
#include "platform/os/utf8_path.h"
#include "platform/os/windows_text.h"

namespace ostravik {
namespace {

std::string Reason(const char* what) { return std::string(what) + " (" + LastErrorText() + ")"; }

}  // namespace

bool MappedFile::Map(const std::string& path, std::string& problem) {
  Unmap();
  // While this handle is open, others may read the file but not open it for writing.
  const HANDLE file =
      CreateFileW(PathFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    problem = Reason("cannot open");
    return false;
  }
  LARGE_INTEGER size{};
  bool mapped = false;
  if (!GetFileSizeEx(file, &size)) {
    problem = Reason("cannot read");
  } else if (GetFileType(file) != FILE_TYPE_DISK || size.QuadPart <= 0) {
    // An empty file cannot be mapped, and a pipe or console is no disk file.
    problem = "not a file with contents";
  } else {
    // The view keeps the mapping, and the mapping the file, open until unmapped.
    const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    void* data = mapping ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
    // Null when either call failed; the reason is taken before CloseHandle can change the last
    // error.
    if (!data) {
      problem = Reason("cannot map");
    } else {
      data_ = data;
      size_ = static_cast<size_t>(size.QuadPart);
      mapped = true;
    }
    if (mapping) CloseHandle(mapping);
  }
  CloseHandle(file);
  return mapped;
}

void MappedFile::Unmap() {
  if (data_) UnmapViewOfFile(data_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace ostravik
