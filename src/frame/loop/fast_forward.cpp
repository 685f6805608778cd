/*
 * While hurrying, unshown_ climbs from 1 to 7 and then falls to 0, so the eighth frame is shown.
 */
#include "frame/loop/fast_forward.h"

namespace ostravik {

void FastForward::AfterFrame(Scene ran, Scene next, PadBits pad) {
  const bool hurrying = (pad & FastForwardButtons) != 0 && !ReadsInput(ran) && !ReadsInput(next);
  unshown_ = hurrying && unshown_ + 1 < FastForwardFrames ? unshown_ + 1 : 0;
}

}  // namespace ostravik
