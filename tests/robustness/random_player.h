// A player that presses at random with a little help: every stretch of frames
// it either lets the built-in player decide or mashes random buttons, hat
// angles, stick positions and keys. Play-throughs alternate between much help,
// which reaches the ending, and little, which runs out of time.
#pragma once

#include <cstdint>
#include <random>

#include "frame/app/autoplay/autoplayer.h"
#include "frame/app/input_file.h"
#include "frame/loop/game_state.h"

namespace ostravik {

class RandomPlayer {
 public:
  explicit RandomPlayer(uint32_t seed) : random_(seed) {}

  FrameInput Decide(const GameState& game);

 private:
  FrameInput RandomInput();
  int RandomHat();
  int RandomStickAxis();

  std::mt19937 random_;
  double help_share_ = 0;  // the chance that a stretch is played by the built-in player
  bool at_title_ = false;
  Autoplayer helper_;
  int64_t frame_ = 0;
  bool helping_ = true;
  FrameInput held_;  // the random input, kept for a few frames at a time
};

}  // namespace ostravik
