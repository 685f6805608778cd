// Decoded pixels, shared by every handle loaded from one file under one colour
// key, and the handle's view of them (a whole picture or one cell of a sheet).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/pixman_ref.h"

namespace ostravik {

struct Picture {
  int width = 0;
  int height = 0;
  // Two copies: opaque draws need the straight colours (premultiplied ones
  // would darken half-transparent pixels); transparent draws need
  // premultiplied ones with keyed pixels cleared to zero.
  std::vector<uint32_t> straight;
  std::vector<uint32_t> premultiplied;
};

// A rectangle of a picture, addressed in place: no pixels are copied.
struct ImageView {
  std::shared_ptr<Picture> picture;
  int width = 0;
  int height = 0;
  PixmanImage straight;       // x8r8g8b8: alpha and key ignored
  PixmanImage premultiplied;  // a8r8g8b8
  // The same pixels for scaled or turned draws. They keep their last
  // transform: pixman allocates on every change from none to some.
  PixmanImage straight_turned;
  PixmanImage premultiplied_turned;
};

// Views the cell at (x, y) of the given size, which must lie inside the picture.
ImageView MakeView(std::shared_ptr<Picture> picture, int x, int y, int width, int height);

}  // namespace ostravik
