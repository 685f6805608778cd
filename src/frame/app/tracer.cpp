/*
 * Prints a line at frame 0 and whenever the scene differs from the previous frame's.
 */
#include "frame/app/tracer.h"

namespace ostravik {

Verdict Tracer::AfterFrame(const FrameReport& frame) {
  if (frame.frame() == 0 || frame.scene() != last_) {
    out_ << frame.frame() << ' ' << SceneName(frame.scene()) << ' ' << frame.time_left() << '\n';
  }
  last_ = frame.scene();
  return Verdict::GoOn;
}

}  // namespace ostravik
