// Puts the built-in player where the devices were: every frame's input comes
// from the player's decision, made on the state the previous frame left.
#pragma once

#include <cstdint>
#include <ostream>

#include "frame/app/autoplay/autoplayer.h"
#include "frame/app/input_kits.h"
#include "frame/loop/game_state.h"

namespace ostravik {

class AutoplayKit final : public FrameInputKit {
 public:
  // With stop_after_one_pass, the window counts as closed once the player has
  // played the chain and one frame of the title has run again.
  AutoplayKit(Kit& inner, const GameState& game, bool stop_after_one_pass)
      : FrameInputKit(inner), game_(game), stop_after_one_pass_(stop_after_one_pass) {}

  int PumpWindowMessages() override;

  // The scene furthest along the chain that this run has reached, the frame in
  // which it began and the countdown it began with.
  Scene furthest_scene() const { return furthest_; }
  int64_t furthest_frame() const { return furthest_frame_; }
  int32_t furthest_time_left() const { return furthest_time_left_; }
  int64_t frames() const { return frames_; }  // frames played

 private:
  FrameInput NextFrame() override;

  const GameState& game_;
  bool stop_after_one_pass_;
  Autoplayer player_;
  Scene furthest_ = Scene::SceneTitle;
  int64_t furthest_frame_ = 0;
  int32_t furthest_time_left_ = CountdownFrames;
  int64_t frames_ = 0;
  bool left_title_ = false;
  bool back_at_title_ = false;
};

// One line: the scene reached, when and with how much time left, and the
// speed of the run.
void PrintAutoplaySummary(const AutoplayKit& kit, double seconds, std::ostream& out);

}  // namespace ostravik
