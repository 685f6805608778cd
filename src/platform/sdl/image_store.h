// Every image the game has loaded, by handle. A file is decoded once; later
// loads share its pixels (under another colour key too, where the key changes
// no pixel) and only get a new handle. Very large sheets are decoded on a
// worker thread, so that start-up does not wait for them; a draw that needs
// one before it is ready waits for it.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/sdl/image_decoder.h"
#include "platform/sdl/picture.h"

namespace ostravik {

// Pictures of at least this many pixels are decoded on the worker thread.
constexpr int64_t kWorkerPixels = 8 << 20;

class ImageStore {
 public:
  explicit ImageStore(int64_t worker_pixels = kWorkerPixels) : worker_pixels_(worker_pixels) {}

  // -1 and one line on stderr when the file cannot be used.
  ImageHandle Load(const std::string& path, Color key);
  // Cells numbered row by row; false (and every handle -1) on failure.
  bool LoadCells(const std::string& path, Color key, int count, int columns, int rows,
                 int cell_width, int cell_height, ImageHandle* handles_out);
  // Null for a handle that was never returned or whose file failed to decode.
  Picture* Find(ImageHandle handle);
  // Takes in the sheets the worker has finished; cheap when there are none.
  void Poll();

  int decodes() const { return decodes_; }

 private:
  struct Request {
    std::string path;
    CellGrid grid;
    Color key;
    auto operator<=>(const Request&) const = default;
  };
  struct Entry {
    std::string path;
    std::shared_ptr<Sheet> sheet;  // null while decoding and after a failure
    std::future<Decoded> decoding;
  };
  struct Handle {
    Entry* entry;
    int cell;
  };

  std::shared_ptr<Entry> Fetch(const std::string& path, Color key, const CellGrid& grid);
  std::shared_ptr<Entry> Reuse(const Request& request);
  std::shared_ptr<Entry> StartDecode(const Request& request);
  void Settle(Entry& entry);

  int64_t worker_pixels_;
  // Held by the worker while it decodes: one large sheet at a time. A sheet
  // still being decoded when the store goes is waited for.
  std::shared_ptr<std::mutex> worker_lock_ = std::make_shared<std::mutex>();
  std::map<Request, std::shared_ptr<Entry>> cache_;
  std::vector<Handle> handles_;
  std::vector<Entry*> decoding_;
  // Files that could not be read or decoded: named once, never read again.
  std::set<std::string> failed_;
  int decodes_ = 0;
};

}  // namespace ostravik
