// Times every frame of a play for --timedemo: from the end of the frame
// before (or of the start-up) to the end of this one. After the first frame
// it waits until every file is decoded, so that later frames time the game,
// not decoding that a player's story pages would have hidden.
#pragma once

#include "frame/app/frame_observer.h"
#include "frame/app/timedemo.h"
#include "platform/kit.h"

namespace ostravik {

class TimedemoObserver final : public FrameObserver {
 public:
  TimedemoObserver(Timedemo& timedemo, Kit& kit) : timedemo_(timedemo), kit_(kit) {}

  void StartedUp() override { begun_ = Timedemo::Clock::now(); }
  Verdict AfterFrame(const FrameReport& frame) override;

 private:
  Timedemo& timedemo_;
  Kit& kit_;
  Timedemo::Clock::time_point begun_;
};

}  // namespace ostravik
