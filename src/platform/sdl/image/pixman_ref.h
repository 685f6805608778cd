// Owns one reference to a pixman image.
#pragma once

#include <pixman.h>

#include <memory>

namespace ostravik {

struct PixmanUnref {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanUnref>;

}  // namespace ostravik
