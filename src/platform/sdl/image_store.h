// Every image the game has loaded, by handle. A file is decoded once per
// colour key; later loads share its pixels, and a load of a rectangle loaded
// before shares its view too, so that a new handle costs a pointer.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/kit.h"
#include "platform/sdl/picture.h"

namespace ostravik {

class ImageStore {
 public:
  // -1 and one line on stderr when the file cannot be used.
  ImageHandle Load(const std::string& path, Color key);
  // Cells numbered row by row; false (and every handle -1) on failure.
  bool LoadCells(const std::string& path, Color key, int count, int columns, int rows,
                 int cell_width, int cell_height, ImageHandle* handles_out);
  // Null for a handle that was never returned.
  ImageView* Find(ImageHandle handle);

  int decodes() const { return decodes_; }

 private:
  std::shared_ptr<Picture> Fetch(const std::string& path, Color key);
  ImageHandle Add(std::shared_ptr<Picture> picture, int x, int y, int width, int height);

  std::map<std::pair<std::string, Color>, std::shared_ptr<Picture>> cache_;
  // Files that could not be used: said once, never read again.
  std::set<std::string> failed_;
  using ViewKey = std::tuple<const Picture*, int, int, int, int>;  // picture, x, y, w, h
  std::map<ViewKey, std::shared_ptr<ImageView>> shared_views_;
  std::vector<std::shared_ptr<ImageView>> views_;  // by handle
  int decodes_ = 0;
};

}  // namespace ostravik
