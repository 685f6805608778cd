#include "frame/app/recorder.h"

namespace ostravik {

Verdict Recorder::AfterFrame(const FrameReport& frame) {
  writer_.AddFrame(frame.input());
  ++frames_;
  if (frames_ % CheckInterval == 0) writer_.AddCheck(frames_, frame.CheckValue());
  return Verdict::GoOn;
}

}  // namespace ostravik
