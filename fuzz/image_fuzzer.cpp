// Any bytes as a picture file: loaded whole and cut into cells under a colour
// key, then every handle drawn plain, keyed, scaled and turned. A load may
// fail; nothing may crash, read outside a picture or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/image/canvas.h"
#include "platform/sdl/image/image_header.h"
#include "platform/sdl/image/image_store.h"
#include "scratch_file.h"

namespace ostravik {
namespace {

constexpr int64_t MostPixels = 4 << 20;

// Black is the key in force when none is set; the others are keys the game sets.
constexpr Color Keys[] = {0x000000, 0xFF00FF, 0x00FF00, 0xFFFFFF};

void DrawEveryWay(Canvas& canvas, Picture& picture) {
  canvas.Blit(picture, -3, 5, false);
  canvas.Blit(picture, 600, 460, true);
  canvas.BlitPivoted(picture, 320, 240, picture.width() / 2, picture.height() / 2, 0.5, 1.0, true,
                     true);
  canvas.BlitPivoted(picture, 10, 10, 0, 0, 3.0, -2.0, false, false);
}

// Columns and rows from the last byte; the cells share the picture evenly.
void CutAndDraw(ImageStore& store, Canvas& canvas, const std::string& path, Color key,
                const Picture& whole, uint8_t layout) {
  const int columns = 1 + layout % 4;
  const int rows = 1 + (layout / 4) % 4;
  const int count = columns * rows - ((layout & 0x10) != 0 && columns * rows > 1 ? 1 : 0);
  const int cell_width = whole.width() / columns;
  const int cell_height = whole.height() / rows;
  std::vector<ImageHandle> cells(static_cast<size_t>(count));
  if (store.LoadCells(path, key, count, columns, rows, cell_width, cell_height, cells.data())) {
    for (const ImageHandle cell : cells) {
      if (Picture* picture = store.Find(cell)) DrawEveryWay(canvas, *picture);
    }
  }
  // Cells wider than the picture: refused, every handle -1.
  if (store.LoadCells(path, key, count, columns, rows, whole.width() + 1, cell_height,
                      cells.data())) {
    std::abort();
  }
  for (const ImageHandle cell : cells) {
    if (cell != -1) std::abort();
  }
}

}  // namespace
}  // namespace ostravik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ostravik;
  static Canvas canvas;
  // Larger pictures take seconds each under the sanitizers and teach the
  // fuzzer nothing a small one would not; the size limits are tested apart.
  const ImageHeader header = ReadImageHeader({data, size});
  if (header.ok && int64_t{header.width} * header.height > MostPixels) return 0;
  const std::string path = ScratchFile(data, size, ".img");
  const Color key = Keys[size % std::size(Keys)];
  static const auto worker = std::make_shared<DecodeWorker>();
  ImageStore store(worker);
  const ImageHandle whole = store.Load(path, key);
  if (whole == -1) return 0;
  // Pictures decode on the kit's worker; a body that fails there leaves a
  // handle that draws nothing.
  Picture* picture = store.Find(whole);
  if (picture == nullptr) return 0;
  if (picture->width() <= 0 || picture->height() <= 0) std::abort();
  DrawEveryWay(canvas, *picture);
  CutAndDraw(store, canvas, path, key, *picture, data[size - 1]);
  return 0;
}
