// The game-over screen after a time-out: the picture, then a stamp that spins
// in and comes to rest upright.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/shared_state.h"
#include "platform/kit.h"

namespace ostravik {

constexpr int32_t StampFirstFrame = 60;  // one second of the picture alone
constexpr int32_t GameOverLastFrame = 600;
constexpr double StampStartScale = 4.0;
constexpr double StampShrink = 0.2;  // per frame while spinning
constexpr double StampSpin = 0.5;    // radians per frame while spinning

struct GameOver {
  ImageHandle gameover_image = 0;
  ImageHandle finish_image = 0;  // the stamp
  SoundHandle gameover_music = 0;
  int32_t gameover_frames = 0;
  bool stamp_visible = false;
  double stamp_scale = 0.0;
  double stamp_angle = 0.0;  // radians, clockwise on screen

  // Runs at start-up and again at every time-out; each run loads new handles.
  void LoadGameOver(Kit& kit, SharedState& shared);
  bool UpdateGameOver(Kit& kit, SharedState& shared);
  void DrawGameOver(Kit& kit, const SharedState& shared);

  auto HashedFields() const {
    return std::tie(gameover_frames, stamp_visible, stamp_scale, stamp_angle);
  }
  auto UnhashedFields() const { return std::tie(gameover_image, finish_image, gameover_music); }
};

}  // namespace ostravik
