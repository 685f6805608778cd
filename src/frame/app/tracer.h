// --trace: one line for the first frame of every visit to a scene,
// `FRAME SCENE TIME_LEFT`, with the time left as the scene's update saw it.
#pragma once

#include <ostream>

#include "frame/app/frame_observer.h"

namespace ostravik {

class Tracer final : public FrameObserver {
 public:
  explicit Tracer(std::ostream& out) : out_(out) {}

  Verdict AfterFrame(const FrameReport& frame) override;

 private:
  std::ostream& out_;
  Scene last_ = Scene::SceneTitle;
};

}  // namespace ostravik
