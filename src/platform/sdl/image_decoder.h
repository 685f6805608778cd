// Turns a picture file into straight and premultiplied pixels.
#pragma once

#include <memory>
#include <string>

#include "platform/kit.h"
#include "platform/sdl/picture.h"

namespace ostravik {

struct Decoded {
  std::shared_ptr<Picture> picture;  // null on failure
  std::string problem;
};

// Pixels whose colour equals `key` become fully transparent.
Decoded DecodeImageFile(const std::string& path, Color key);

}  // namespace ostravik
