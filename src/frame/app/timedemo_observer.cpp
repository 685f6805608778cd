/*
 * Charges each frame the time since begun_, which is set again after the first frame's
 * FinishLoading to leave that wait out.
 */
#include "frame/app/timedemo_observer.h"

namespace ostravik {

Verdict TimedemoObserver::AfterFrame(const FrameReport& frame) {
  const auto ended = Timedemo::Clock::now();
  timedemo_.Frame(frame.scene(), begun_, ended);
  begun_ = ended;
  if (frame.frame() == 0) {
    kit_.FinishLoading();
    begun_ = Timedemo::Clock::now();
    timedemo_.LoadingFinished(begun_);
  }
  return Verdict::GoOn;
}

}  // namespace ostravik
