/*
 * Reads a whole file, checks its header, lets SDL_image decode it and converts the result to
 * 32-bit ARGB. The pixels are then stored twice: unchanged, and premultiplied with the
 * key-coloured ones cleared. A step that fails returns a null picture with its reason, and the
 * surfaces are freed by hand on the way out.
 */
#include "platform/sdl/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

#include "platform/sdl/image_header.h"
#include "platform/sdl/read_file.h"

namespace ostravik {
namespace {

uint32_t Premultiply(uint32_t argb) {
  const uint32_t a = argb >> 24;
  // Adding 127 rounds to the nearest value: channel 3 at alpha 128 gives (384 + 127) / 255 = 2,
  // where plain division gives 1.
  auto channel = [&](int shift) { return ((((argb >> shift) & 0xFF) * a + 127) / 255) << shift; };
  return (a << 24) | channel(16) | channel(8) | channel(0);
}

std::shared_ptr<Picture> PictureFrom(const SDL_Surface& argb, Color key) {
  auto picture = std::make_shared<Picture>();
  picture->width = argb.w;
  picture->height = argb.h;
  const size_t count = static_cast<size_t>(argb.w) * static_cast<size_t>(argb.h);
  picture->straight.resize(count);
  // A surface's pitch may exceed width x 4, so rows are copied one at a time to leave the padding
  // out.
  for (int row = 0; row < argb.h; ++row) {
    const auto* line = static_cast<const uint8_t*>(argb.pixels) + static_cast<size_t>(row) * argb.pitch;
    std::memcpy(picture->straight.data() + static_cast<size_t>(row) * argb.w, line,
                static_cast<size_t>(argb.w) * 4);
  }
  picture->premultiplied.resize(count);
  const Color rgb_key = key & 0xFFFFFF;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t pixel = picture->straight[i];
    // The key is matched on RGB alone, whatever the pixel's alpha.
    picture->premultiplied[i] = (pixel & 0xFFFFFF) == rgb_key ? 0 : Premultiply(pixel);
  }
  return picture;
}

}  // namespace

Decoded DecodeImageFile(const std::string& path, Color key) {
  std::string problem;
  const auto bytes = ReadWholeFile(path, problem);
  if (!bytes) return {nullptr, problem};
  const ImageHeader header = ReadImageHeader(*bytes);
  if (!header.ok) return {nullptr, header.problem};

  if (bytes->size() > static_cast<size_t>(INT32_MAX)) return {nullptr, "file too large"};
  // The stream reads `bytes` in place, so the buffer must outlive the load; the 1 below has
  // SDL_image close the stream, on failure too.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  SDL_Surface* decoded = IMG_Load_RW(stream, 1);
  if (!decoded) return {nullptr, std::string("cannot decode (") + IMG_GetError() + ")"};
  // Converting also turns a GIF's transparent index into alpha 0.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (!argb) return {nullptr, std::string("cannot convert (") + SDL_GetError() + ")"};
  if (argb->w > kMaxImageSide || argb->h > kMaxImageSide || argb->w <= 0 || argb->h <= 0) {
    SDL_FreeSurface(argb);
    return {nullptr, "decoded picture has an unusable size"};
  }
  auto picture = PictureFrom(*argb, key);
  SDL_FreeSurface(argb);
  return {std::move(picture), ""};
}

}  // namespace ostravik
