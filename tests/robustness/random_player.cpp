#include "robustness/random_player.h"

namespace ostravik {

namespace {

constexpr int64_t StretchFrames = 90;
constexpr double ChangeChance = 0.3;  // per frame, in a random stretch
constexpr double MuchHelp = 0.8;
constexpr double LittleHelp = 0.3;

}  // namespace

FrameInput RandomPlayer::Decide(const GameState& game) {
  // The helper sees every frame, so its own memory of the last press stays true.
  const FrameInput helped = helper_.Decide(game);
  const bool at_title = game.frame.scene == Scene::SceneTitle;
  if (at_title && !at_title_) help_share_ = help_share_ == MuchHelp ? LittleHelp : MuchHelp;
  at_title_ = at_title;
  if (frame_ % StretchFrames == 0) {
    helping_ = std::bernoulli_distribution(help_share_)(random_);
  }
  ++frame_;
  if (helping_) return helped;
  if (std::bernoulli_distribution(ChangeChance)(random_)) held_ = RandomInput();
  return held_;
}

FrameInput RandomPlayer::RandomInput() {
  FrameInput input;
  // Now and then every one of the 24 device buttons and the direction bits.
  const uint32_t bits = random_();
  input.pad = std::bernoulli_distribution(0.1)(random_) ? bits & 0x0FFFFFFFu : bits & 0xFFFFu;
  input.hat = RandomHat();
  input.stick_x = RandomStickAxis();
  input.stick_y = RandomStickAxis();
  input.keys = static_cast<uint8_t>(random_() & 0xFu);
  return input;
}

// Mostly centred or one of the eight directions, sometimes any angle.
int RandomPlayer::RandomHat() {
  const int pick = std::uniform_int_distribution<int>(0, 11)(random_);
  if (pick < 3) return -1;
  if (pick < 11) return (pick - 3) * 4500;
  return std::uniform_int_distribution<int>(0, 35999)(random_);
}

// Full deflection, centred, or anywhere between.
int RandomPlayer::RandomStickAxis() {
  const int pick = std::uniform_int_distribution<int>(0, 3)(random_);
  if (pick == 0) return -1000;
  if (pick == 1) return 1000;
  if (pick == 2) return 0;
  return std::uniform_int_distribution<int>(-1000, 1000)(random_);
}

}  // namespace ostravik
