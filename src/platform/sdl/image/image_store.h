// Every image the game has loaded, by handle. A file is decoded once; later
// loads share its pixels (under another colour key too, where the key changes
// no pixel) and only get a new handle. A load reads the file and checks its
// header, then hands the decoding to the kit's worker thread and returns; a
// draw that needs the pixels before they are ready finishes the decoding.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/kit.h"
#include "platform/sdl/files/asset_decodes.h"
#include "platform/sdl/files/decode_worker.h"
#include "platform/sdl/image/image_decoder.h"
#include "platform/sdl/image/picture.h"

namespace ostravik {

class ImageStore {
 public:
  explicit ImageStore(std::shared_ptr<DecodeWorker> worker = std::make_shared<DecodeWorker>())
      : assets_(std::move(worker)) {}

  // -1 and one line on stderr when the file cannot be used.
  ImageHandle Load(const std::string& path, Color key);
  // Cells numbered row by row; false (and every handle -1) on failure.
  bool LoadCells(const std::string& path, Color key, int count, int columns, int rows,
                 int cell_width, int cell_height, ImageHandle* handles_out);
  // Null for a handle that was never returned or whose file failed to decode.
  Picture* Find(ImageHandle handle);
  // The picture's size; false as Find is null. A file still on its way
  // gives the size its header told, so that asking waits for nothing.
  bool Size(ImageHandle handle, int& width, int& height);
  // Takes in the pictures the worker has finished; cheap when there are none.
  void Poll();

  int decodes() const { return decodes_; }

 private:
  struct Request {
    std::string path;
    CellGrid grid;
    Color key;
    // By hand: the web build's standard library has no <=> for strings yet.
    bool operator<(const Request& other) const {
      return std::tie(path, grid, key) < std::tie(other.path, other.grid, other.key);
    }
  };
  struct Entry {
    std::string path;
    std::shared_ptr<Sheet> sheet;  // null while decoding and after a failure
    // While decoding: the worker's job and where it leaves its result.
    std::shared_ptr<DecodeWorker::Job> job;
    std::shared_ptr<Decoded> decoded;
    // A cell's size as the file's header told it, while decoding.
    int width = 0;
    int height = 0;

    std::string TakeDecoded();
  };
  struct Handle {
    Entry* entry;
    int cell;
  };

  const Handle* HandleOf(ImageHandle handle) const;
  std::shared_ptr<Entry> Fetch(const std::string& path, Color key, const CellGrid& grid);
  std::shared_ptr<Entry> Reuse(const Request& request, bool& refused);
  std::shared_ptr<Entry> StartDecode(const Request& request);

  AssetDecodes<Entry> assets_;
  std::map<Request, std::shared_ptr<Entry>> cache_;
  std::vector<Handle> handles_;
  int decodes_ = 0;
};

}  // namespace ostravik
