/*
 * Runs a timed scene on one frame count: loading resets the count and the stamp, updating moves
 * the stamp and restarts the music whenever it has stopped, and drawing only reads the result.
 * Update returns true once the stamp has settled and the count has reached its limit.
 */
#include "scenes/story/game_over.h"

namespace ostravik {

void GameOver::LoadGameOver(Kit& kit, SharedState&) {
  gameover_image = kit.LoadImageFile("gra/gameover.jpg", 1);
  finish_image = kit.LoadImageFile("gra/finish.png", 1);
  stamp_scale = StampStartScale;
  gameover_frames = 0;
  stamp_visible = false;
  stamp_angle = 0.0;
  gameover_music = kit.LoadSoundFile("sound/gameover.mp3");
}

bool GameOver::UpdateGameOver(Kit& kit, SharedState&) {
  if (kit.IsSoundPlaying(gameover_music) == 0) kit.StartSound(gameover_music, PlayOnce, 1);
  // The updates that find counts 60 to 74 do the fifteen shrinks from 4.0, and the one that finds
  // 75 lands here.
  if (!(stamp_scale > 1.0)) {
    // Fifteen shrinks overshoot 1.0 by a rounding error; settle exactly.
    stamp_scale = 1.0;
    stamp_angle = 0.0;
    if (gameover_frames >= GameOverLastFrame) {
      kit.HaltSound(gameover_music);
      return true;
    }
  } else if (gameover_frames >= StampFirstFrame) {
    stamp_visible = true;
    stamp_scale -= StampShrink;
    stamp_angle += StampSpin;
  }
  gameover_frames += 1;
  return false;
}

void GameOver::DrawGameOver(Kit& kit, const SharedState&) {
  kit.BlitImage(0, 0, gameover_image, 1);
  if (stamp_visible) {
    kit.BlitImageRotated(320, 240, stamp_scale, stamp_angle, finish_image, 1, 0);
  }
}

}  // namespace ostravik
