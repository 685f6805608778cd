/*
 * Maps a path, cell grid and colour key to a shared Entry, and hands out integers that index a
 * list of entry and cell pairs. A load tries the cache, then pixels already decoded from the same
 * file, and last a new decode, made at once for small pictures and through std::async for large
 * ones. An entry of the second kind has no sheet until Settle collects the result, when Poll finds
 * it ready or Find needs it. Handles and the list of running decodes hold raw Entry pointers,
 * which stay good because the cache never drops an entry.
 */
#include "platform/sdl/image_store.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "platform/sdl/image_header.h"
#include "platform/sdl/read_file.h"
#include "platform/sdl/report.h"

namespace ostravik {
namespace {

// Handles start here so that 0, a common uninitialised value, is never valid.
constexpr ImageHandle kFirstHandle = 1;

}  // namespace

std::shared_ptr<ImageStore::Entry> ImageStore::Fetch(const std::string& path, Color key,
                                                     const CellGrid& grid) {
  // The top byte of the key is dropped, so keys that differ only there share one entry.
  const Request request{path, grid, key & 0xFFFFFF};
  if (auto found = cache_.find(request); found != cache_.end()) return found->second;
  if (failed_.contains(path)) return nullptr;
  std::shared_ptr<Entry> entry = Reuse(request);
  if (!entry) entry = StartDecode(request);
  if (entry) cache_.emplace(request, entry);
  return entry;
}

// The same file, already decoded: its pixels when no pixel changes under the
// new key, or the cells cut from the whole picture's straight pixels.
std::shared_ptr<ImageStore::Entry> ImageStore::Reuse(const Request& request) {
  const Sheet* whole = nullptr;
  // Requests sort by path first, so the entries of one file lie side by side and the scan can stop
  // at the first other path.
  for (auto it = cache_.lower_bound(Request{request.path, {}, 0});
       it != cache_.end() && it->first.path == request.path; ++it) {
    const Sheet* sheet = it->second->sheet.get();
    // A sheet still being decoded, or one that failed, has no pixels to lend.
    if (!sheet) continue;
    if (it->first.grid == request.grid && SameUnderKey(*sheet, request.key)) {
      return std::make_shared<Entry>(Entry{request.path, it->second->sheet, {}});
    }
    // The scan goes on after this, since a later entry may match the grid and need no new cut at
    // all.
    if (it->first.grid.count == 0) whole = sheet;
  }
  if (!whole) return nullptr;
  const Picture& picture = *whole->cells.front();
  // A whole picture under a new key is cut as a single cell: 640 x 480 becomes {1, 1, 1, 640,
  // 480}.
  const CellGrid grid = request.grid.count == 0
                            ? CellGrid{1, 1, 1, picture.width(), picture.height()}
                            : request.grid;
  if (std::string misfit = CheckGrid(grid, picture.width(), picture.height()); !misfit.empty()) {
    ReportProblem(request.path, misfit);
    return nullptr;
  }
  return std::make_shared<Entry>(Entry{request.path, CutSheet(picture, request.key, grid), {}});
}

std::shared_ptr<ImageStore::Entry> ImageStore::StartDecode(const Request& request) {
  std::string problem;
  const auto bytes = ReadWholeFile(request.path, problem);
  const ImageHeader header = bytes ? ReadImageHeader(*bytes) : ImageHeader{false, problem};
  // Checking against the header alone refuses a bad grid before any decoding, and in time for the
  // caller even when a worker would decode the file.
  if (header.ok && request.grid.count != 0) problem = CheckGrid(request.grid, header.width, header.height);
  if (!header.ok) {
    ReportProblem(request.path, header.problem);
    failed_.insert(request.path);
    return nullptr;
  }
  // A grid that does not fit is not put in failed_, because another grid may suit the same file.
  if (!problem.empty()) {
    ReportProblem(request.path, problem);
    return nullptr;
  }
  ++decodes_;
  auto entry = std::make_shared<Entry>(Entry{request.path, nullptr, {}});
  // By default the limit is 8 << 20 = 8388608 pixels: 4096 x 2047 is decoded here, 4096 x 2048 on
  // a worker.
  if (int64_t{header.width} * header.height < worker_pixels_) {
    Decoded decoded = DecodeImageFile(request.path, request.key, request.grid);
    if (!decoded.sheet) {
      ReportProblem(request.path, decoded.problem);
      failed_.insert(request.path);
      return nullptr;
    }
    entry->sheet = std::move(decoded.sheet);
    return entry;
  }
  // The task owns copies of the request and of the lock's shared pointer, so it never touches the
  // store's members from its thread.
  entry->decoding = std::async(std::launch::async, [lock = worker_lock_, request] {
    const std::lock_guard<std::mutex> hold(*lock);
    Decoded decoded = DecodeImageFile(request.path, request.key, request.grid);
    // SDL keeps per-thread state (its error text) that only this thread can free.
    SDL_TLSCleanup();
    return decoded;
  });
  decoding_.push_back(entry.get());
  return entry;
}

void ImageStore::Settle(Entry& entry) {
  if (!entry.decoding.valid()) return;
  // get() waits for the worker if need be and leaves the future invalid, so a second Settle
  // returns at once.
  Decoded decoded = entry.decoding.get();
  if (decoded.sheet) {
    entry.sheet = std::move(decoded.sheet);
  } else {
    ReportProblem(entry.path, decoded.problem);
    failed_.insert(entry.path);
  }
  decoding_.erase(std::find(decoding_.begin(), decoding_.end(), &entry));
}

void ImageStore::Poll() {
  // Runs backwards because Settle erases the entry from decoding_: only positions already visited
  // move.
  for (size_t i = decoding_.size(); i-- > 0;) {
    Entry& entry = *decoding_[i];
    if (entry.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      Settle(entry);
    }
  }
}

ImageHandle ImageStore::Load(const std::string& path, Color key) {
  const std::shared_ptr<Entry> entry = Fetch(path, key, CellGrid{});
  if (!entry) return -1;
  handles_.push_back(Handle{entry.get(), 0});
  // The handle is computed after the push: with one element it is 1 + 1 - 1 = 1, and Find
  // subtracts kFirstHandle to get back to index 0.
  return kFirstHandle + static_cast<ImageHandle>(handles_.size()) - 1;
}

bool ImageStore::LoadCells(const std::string& path, Color key, int count, int columns, int rows,
                           int cell_width, int cell_height, ImageHandle* handles_out) {
  const CellGrid grid{count, columns, rows, cell_width, cell_height};
  // No cells at all: refused like any grid that does not fit the picture.
  if (count <= 0) {
    // Loading the whole picture supplies the size for the message; Find turns a failed Load's -1
    // into null, and then no grid is reported.
    if (const Picture* whole = Find(Load(path, key))) {
      ReportProblem(path, CheckGrid(grid, whole->width(), whole->height()));
    }
    return false;
  }
  const std::shared_ptr<Entry> entry = Fetch(path, key, grid);
  for (int i = 0; i < count; ++i) {
    if (entry) handles_.push_back(Handle{entry.get(), i});
    handles_out[i] = entry ? kFirstHandle + static_cast<ImageHandle>(handles_.size()) - 1 : -1;
  }
  return entry != nullptr;
}

Picture* ImageStore::Find(ImageHandle handle) {
  if (handle < kFirstHandle) return nullptr;
  const size_t index = static_cast<size_t>(handle - kFirstHandle);
  if (index >= handles_.size()) return nullptr;
  const Handle& found = handles_[index];
  Settle(*found.entry);
  return found.entry->sheet ? found.entry->sheet->cells[found.cell].get() : nullptr;
}

}  // namespace ostravik
