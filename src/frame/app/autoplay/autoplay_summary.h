// What --autoplay says after a headless play: how far the built-in player
// got, when, with how much time left, and how fast the frames went.
#pragma once

#include <cstdint>
#include <ostream>

#include "frame/app/frame_observer.h"
#include "frame/loop/game_state.h"

namespace ostravik {

class AutoplaySummary final : public FrameObserver {
 public:
  Verdict AfterFrame(const FrameReport& frame) override;

  // The scene furthest along the chain that this play has reached, the frame
  // in which it began and the countdown it began with.
  Scene furthest_scene() const { return furthest_.scene; }
  int64_t furthest_frame() const { return furthest_frame_; }
  int32_t furthest_time_left() const { return furthest_.time_left; }
  int64_t frames() const { return frames_; }  // frames played

 private:
  // A frame's scene and countdown as it begins, before a time-out's change.
  struct Start {
    Scene scene = Scene::SceneTitle;
    int32_t time_left = CountdownFrames;
  };

  Start furthest_;
  int64_t furthest_frame_ = 0;
  Start next_;  // what the frame after the last one heard of begins with
  int64_t frames_ = 0;
};

// One line: the scene reached, when and with how much time left, and the
// speed of the play.
void PrintAutoplaySummary(const AutoplaySummary& summary, double seconds, std::ostream& out);

}  // namespace ostravik
