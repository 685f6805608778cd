// The built-in player as a play's input: every frame's input is its decision,
// made on the state the previous frame left.
#pragma once

#include "frame/app/autoplay/autoplayer.h"
#include "frame/app/input_source.h"
#include "frame/loop/game_state.h"

namespace ostravik {

class AutoplayInput final : public InputSource {
 public:
  // With one_pass, the source ends once the player has played the chain and
  // one frame of the title has run again.
  AutoplayInput(const GameState& game, bool one_pass) : game_(game), one_pass_(one_pass) {}

  FrameInput Next() override;
  bool Ended() const override { return one_pass_ && back_at_title_; }

 private:
  const GameState& game_;
  bool one_pass_;
  Autoplayer player_;
  bool left_title_ = false;
  bool back_at_title_ = false;
};

}  // namespace ostravik
