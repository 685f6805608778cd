// SDL_image's GIF reader expands each LZW code onto a fixed stack of 8192
// entries and trusts the code table to hold no loops. A crafted frame can
// make a loop (a code defined through codes not yet defined), and the reader
// then writes past its stack into its own state. This walks a frame's codes
// the way that reader takes them and says whether it would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace ostravik {

// `at` is the frame's LZW minimum code size byte, which its data sub-blocks
// follow; `pixels` is how many the reader wants before it stops.
bool GifLzwOverrunsReader(std::span<const uint8_t> file, size_t at, int64_t pixels);

}  // namespace ostravik
