#include "platform/sdl/picture.h"

#include <utility>

namespace ostravik {

ImageView MakeView(std::shared_ptr<Picture> picture, int x, int y, int width, int height) {
  const size_t offset = static_cast<size_t>(y) * picture->width + x;
  const int stride = picture->width * 4;
  PixmanImage straight(pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height,
                                                picture->straight.data() + offset, stride));
  PixmanImage premultiplied(pixman_image_create_bits(
      PIXMAN_a8r8g8b8, width, height, picture->premultiplied.data() + offset, stride));
  for (pixman_image_t* image : {straight.get(), premultiplied.get()}) {
    pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
  }
  return {std::move(picture), width, height, std::move(straight), std::move(premultiplied)};
}

}  // namespace ostravik
