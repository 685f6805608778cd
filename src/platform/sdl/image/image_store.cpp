#include "platform/sdl/image/image_store.h"

#include <cstdint>

#include "platform/os/arriving_files.h"
#include "platform/sdl/files/read_file.h"
#include "platform/sdl/image/image_header.h"
#include "platform/sdl/report.h"

namespace ostravik {
namespace {

// Handles start here so that 0, a common uninitialised value, is never valid.
constexpr ImageHandle FirstHandle = 1;
// A load reads this much of a file to check its header.
constexpr size_t HeaderBytes = 64 * 1024;
// Pictures of at least this many pixels (the awakening's sheets) are decoded
// after everything else queued.
constexpr int64_t LargePixels = 8 << 20;

// The header is checked on the file's start, so that a load reads little;
// the worker reads the rest. Only a start too short to decide costs a
// reading of the whole file here.
ImageHeader CheckHeader(const std::string& path, std::vector<uint8_t>& whole_file) {
  // A file still on its way is judged by the start the host knows of it, so
  // that a load waits for nothing; the worker reads it once it has come, and
  // decoding checks the rest of its header.
  if (auto known = KnownStartOfArrivingFile(path)) {
    if (ImageHeader header = ReadImageSides(*known); header.ok) return header;
  }
  std::string problem;
  bool whole = false;
  auto bytes = ReadFileStart(path, HeaderBytes, whole, problem);
  if (!bytes) return ImageHeader{false, problem};
  ImageHeader header = ReadImageHeader(*bytes);
  if (!header.ok && !whole) {
    bytes = ReadWholeFile(path, problem);
    if (!bytes) return ImageHeader{false, problem};
    header = ReadImageHeader(*bytes);
    whole = true;
  }
  if (whole) whole_file = std::move(*bytes);
  return header;
}

}  // namespace

std::shared_ptr<ImageStore::Entry> ImageStore::Fetch(const std::string& path, Color key,
                                                     const CellGrid& grid) {
  const Request request{path, grid, key & 0xFFFFFF};
  if (auto found = cache_.find(request); found != cache_.end()) return found->second;
  if (assets_.Failed(path)) return nullptr;
  bool refused = false;
  std::shared_ptr<Entry> entry = Reuse(request, refused);
  // Reuse may have just learnt that the file is bad.
  if (!entry && !refused && !assets_.Failed(path)) entry = StartDecode(request);
  if (entry) cache_.emplace(request, entry);
  return entry;
}

// The same file, already decoded: its pixels when no pixel changes under the
// new key, or the cells cut from the whole picture's straight pixels; null
// otherwise, with `refused` set when the grid does not fit that picture.
std::shared_ptr<ImageStore::Entry> ImageStore::Reuse(const Request& request, bool& refused) {
  const Sheet* whole = nullptr;
  for (auto it = cache_.lower_bound(Request{request.path, {}, 0});
       it != cache_.end() && it->first.path == request.path; ++it) {
    // Rare (the same file under another key or grid): worth a wait at load time.
    assets_.Settle(*it->second);
    const Sheet* sheet = it->second->sheet.get();
    if (!sheet) continue;
    if (it->first.grid == request.grid && SameUnderKey(*sheet, request.key)) {
      return std::make_shared<Entry>(Entry{request.path, it->second->sheet, {}, {}});
    }
    if (it->first.grid.count == 0) whole = sheet;
  }
  if (!whole) return nullptr;
  const Picture& picture = *whole->cells.front();
  const CellGrid grid =
      request.grid.count == 0 ? CellGrid{1, 1, 1, picture.width(), picture.height()} : request.grid;
  if (std::string misfit = CheckGrid(grid, picture.width(), picture.height()); !misfit.empty()) {
    ReportProblem(request.path, misfit);
    refused = true;
    return nullptr;
  }
  return std::make_shared<Entry>(Entry{request.path, CutSheet(picture, request.key, grid), {}, {}});
}

std::shared_ptr<ImageStore::Entry> ImageStore::StartDecode(const Request& request) {
  std::vector<uint8_t> file;
  const ImageHeader header = CheckHeader(request.path, file);
  if (!header.ok) {
    assets_.Fail(request.path, header.problem);
    return nullptr;
  }
  if (request.grid.count != 0) {
    if (std::string misfit = CheckGrid(request.grid, header.width, header.height);
        !misfit.empty()) {
      ReportProblem(request.path, misfit);
      return nullptr;
    }
  }
  ++decodes_;
  auto decoded = std::make_shared<Decoded>();
  const bool large = int64_t{header.width} * header.height >= LargePixels;
  const bool cells = request.grid.count != 0;
  const bool reads_file = file.empty();
  auto entry = std::make_shared<Entry>(Entry{request.path, nullptr, nullptr, decoded,
                                             cells ? request.grid.cell_width : header.width,
                                             cells ? request.grid.cell_height : header.height});
  assets_.Start(
      *entry,
      [decoded, file = std::move(file), request]() mutable {
        if (file.empty()) {
          std::optional<std::vector<uint8_t>> read = ReadWholeFile(request.path, decoded->problem);
          if (!read) return;
          file = std::move(*read);
        }
        *decoded = DecodeImage(file, request.key, request.grid);
      },
      large, reads_file);
  return entry;
}

std::string ImageStore::Entry::TakeDecoded() {
  std::string problem;
  if (decoded->sheet) {
    sheet = std::move(decoded->sheet);
  } else {
    problem = std::move(decoded->problem);
  }
  decoded = nullptr;
  return problem;
}

void ImageStore::Poll() { assets_.Poll(); }

ImageHandle ImageStore::Load(const std::string& path, Color key) {
  const std::shared_ptr<Entry> entry = Fetch(path, key, CellGrid{});
  if (!entry) return -1;
  handles_.push_back(Handle{entry.get(), 0});
  return FirstHandle + static_cast<ImageHandle>(handles_.size()) - 1;
}

bool ImageStore::LoadCells(const std::string& path, Color key, int count, int columns, int rows,
                           int cell_width, int cell_height, ImageHandle* handles_out) {
  const CellGrid grid{count, columns, rows, cell_width, cell_height};
  // No cells at all: refused like any grid that does not fit the picture.
  if (count <= 0) {
    if (const Picture* whole = Find(Load(path, key))) {
      ReportProblem(path, CheckGrid(grid, whole->width(), whole->height()));
    }
    return false;
  }
  const std::shared_ptr<Entry> entry = Fetch(path, key, grid);
  for (int i = 0; i < count; ++i) {
    if (entry) handles_.push_back(Handle{entry.get(), i});
    handles_out[i] = entry ? FirstHandle + static_cast<ImageHandle>(handles_.size()) - 1 : -1;
  }
  return entry != nullptr;
}

const ImageStore::Handle* ImageStore::HandleOf(ImageHandle handle) const {
  if (handle < FirstHandle) return nullptr;
  const size_t index = static_cast<size_t>(handle - FirstHandle);
  return index < handles_.size() ? &handles_[index] : nullptr;
}

Picture* ImageStore::Find(ImageHandle handle) {
  const Handle* found = HandleOf(handle);
  if (!found) return nullptr;
  assets_.Settle(*found->entry);
  return found->entry->sheet ? found->entry->sheet->cells[found->cell].get() : nullptr;
}

bool ImageStore::Size(ImageHandle handle, int& width, int& height) {
  const Handle* found = HandleOf(handle);
  if (!found) return false;
  const Entry& entry = *found->entry;
  if (entry.job && entry.width > 0 && FileStillToArrive(entry.path)) {
    width = entry.width;
    height = entry.height;
    return true;
  }
  const Picture* picture = Find(handle);
  if (!picture) return false;
  width = picture->width();
  height = picture->height();
  return true;
}

}  // namespace ostravik
