/*
 * Builds pixman images that look straight into a picture's pixel arrays. The view holds the shared
 * picture too, because pixman does not own pixels handed to it.
 */
#include "platform/sdl/picture.h"


namespace ostravik {

ImageView MakeView(std::shared_ptr<Picture> picture, int x, int y, int width, int height) {
  // Counted in pixels: cell (32, 10) of a 100 wide picture starts at 1032. The stride is the whole
  // picture's row in bytes, so each step down lands in the same column.
  const size_t offset = static_cast<size_t>(y) * picture->width + x;
  const int stride = picture->width * 4;
  auto view = [&](pixman_format_code_t format, std::vector<uint32_t>& pixels) {
    PixmanImage image(
        pixman_image_create_bits(format, width, height, pixels.data() + offset, stride));
    pixman_image_set_filter(image.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
    return image;
  };
  ImageView result{picture, width, height, view(PIXMAN_x8r8g8b8, picture->straight),
                   view(PIXMAN_a8r8g8b8, picture->premultiplied),
                   view(PIXMAN_x8r8g8b8, picture->straight),
                   view(PIXMAN_a8r8g8b8, picture->premultiplied)};
  return result;
}

}  // namespace ostravik
