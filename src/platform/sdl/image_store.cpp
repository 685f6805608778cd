#include "platform/sdl/image_store.h"

#include <cstdint>

#include "platform/sdl/image_decoder.h"
#include "platform/sdl/report.h"

namespace ostravik {
namespace {

// Handles start here so that 0, a common uninitialised value, is never valid.
constexpr ImageHandle kFirstHandle = 1;

bool CellsFit(const Picture& picture, int count, int columns, int rows, int cell_width,
              int cell_height) {
  if (count <= 0 || columns <= 0 || rows <= 0 || cell_width <= 0 || cell_height <= 0) return false;
  if (static_cast<int64_t>(count) > static_cast<int64_t>(columns) * rows) return false;
  const int64_t used_columns = count < columns ? count : columns;
  const int64_t used_rows = (static_cast<int64_t>(count) + columns - 1) / columns;
  return used_columns * cell_width <= picture.width && used_rows * cell_height <= picture.height;
}

}  // namespace

std::shared_ptr<Picture> ImageStore::Fetch(const std::string& path, Color key) {
  const auto cache_key = std::make_pair(path, key & 0xFFFFFF);
  if (auto found = cache_.find(cache_key); found != cache_.end()) return found->second;
  if (failed_.contains(path)) return nullptr;
  ++decodes_;
  Decoded decoded = DecodeImageFile(path, key);
  if (!decoded.picture) {
    ReportProblem(path, decoded.problem);
    failed_.insert(path);
    return nullptr;
  }
  cache_.emplace(cache_key, decoded.picture);
  return decoded.picture;
}

ImageHandle ImageStore::Add(std::shared_ptr<Picture> picture, int x, int y, int width,
                            int height) {
  std::shared_ptr<ImageView>& view = shared_views_[{picture.get(), x, y, width, height}];
  if (!view) view = std::make_shared<ImageView>(MakeView(std::move(picture), x, y, width, height));
  views_.push_back(view);
  return kFirstHandle + static_cast<ImageHandle>(views_.size()) - 1;
}

ImageHandle ImageStore::Load(const std::string& path, Color key) {
  std::shared_ptr<Picture> picture = Fetch(path, key);
  if (!picture) return -1;
  const int width = picture->width;
  const int height = picture->height;
  return Add(std::move(picture), 0, 0, width, height);
}

bool ImageStore::LoadCells(const std::string& path, Color key, int count, int columns, int rows,
                           int cell_width, int cell_height, ImageHandle* handles_out) {
  std::shared_ptr<Picture> picture = Fetch(path, key);
  if (picture && !CellsFit(*picture, count, columns, rows, cell_width, cell_height)) {
    ReportProblem(path, "cannot cut " + std::to_string(count) + " cells of " +
                            std::to_string(cell_width) + " x " + std::to_string(cell_height) +
                            " in " + std::to_string(columns) + " columns from a " +
                            std::to_string(picture->width) + " x " +
                            std::to_string(picture->height) + " picture");
    picture = nullptr;
  }
  for (int i = 0; i < count; ++i) {
    handles_out[i] = picture ? Add(picture, (i % columns) * cell_width,
                                   (i / columns) * cell_height, cell_width, cell_height)
                             : -1;
  }
  return picture != nullptr;
}

ImageView* ImageStore::Find(ImageHandle handle) {
  if (handle < kFirstHandle) return nullptr;
  const size_t index = static_cast<size_t>(handle - kFirstHandle);
  return index < views_.size() ? views_[index].get() : nullptr;
}

}  // namespace ostravik
