// The page's way in to the on-screen controller (packaging/web/touch.js calls it).
#include <emscripten.h>

#include "platform/sdl/input/touch_pad.h"

extern "C" EMSCRIPTEN_KEEPALIVE void ostravik_touch(uint32_t bits, int stick_x, int stick_y) {
  ostravik::PageTouchPad().Hold({bits, stick_x, stick_y});
}
