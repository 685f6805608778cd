// The built-in player: decides each frame's controller and keyboard input from
// what it can see of the game. It reads the game's state and never changes it;
// its input reaches the game the same way a replay's does.
#pragma once

#include <cstdint>

#include "frame/loop/game_state.h"
#include "platform/kit.h"

namespace ostravik {

class Autoplayer {
 public:
  // The input for the coming frame, given the state the previous frame left.
  FrameInput Decide(const GameState& game);

 private:
  FrameInput DecideRun(const RunStage& run);
  FrameInput DecideSwim(const SwimStage& swim);
  FrameInput DecideBattle(const Battle& battle);
  FrameInput DecideEvent(const EventStage& event);

  // What the player keeps within one play-through. A return to the title
  // begins a new one, which the game plays from the state of a new process;
  // the player begins it afresh too, so that under a fixed seed every pass
  // plays like the first.
  struct PlayThrough {
    int64_t frame = 0;    // frames decided so far
    FrameInput previous;  // what was decided for the frame before
  };
  PlayThrough pass_;
  Scene last_scene_ = Scene::SceneTitle;  // the scene of the last decision
};

}  // namespace ostravik
