/*
 * Prepares the swimming stage for its first update: places the hero, loads pictures and music,
 * readies the splash pool and clears input, timers and goal state. It also deals the command
 * sequences, the first one here and later ones when the update step finds a sequence completed or
 * missed.
 */
#include "scenes/swim/swim_stage.h"

#include <cstdint>

namespace ostravik {

namespace {

void LoadHero(Kit& kit, Actor& hero) {
  PlaceRunner(hero, 0.0f, 320.0f, 0.0f, 1.01f);
  AddAnimation(kit, hero, "gra/kadori3.png", 3, 3, 1, 96, 96);
  // The swimmer sits lower in the water than the runner whose figures he starts from.
  hero.drag = 1.002f;
  hero.y = 340.0f;
  hero.offset_x = 48.0f;
  hero.offset_y = 64.0f;
}

void LoadPictures(Kit& kit, SwimStage& s) {
  s.sea_image = kit.LoadImageFile("gra/FG_sea.png", 0);
  s.far_image = kit.LoadImageFile("gra/荒野bk_s.png", 0);
  s.sky_image = kit.LoadImageFile("gra/BG_sky.png", 0);
  s.sea_width = ImageWidth(kit, s.sea_image);
  s.far_width = ImageWidth(kit, s.far_image);
  kit.LoadImageCells("gra/commands.png", SwimInputSlots, SwimInputSlots, 1, 24, 24, s.icon_cells,
                     0);
  s.prompt_image = kit.LoadImageFile("gra/cmdirero.png", 0);
  s.correct_image = kit.LoadImageFile("gra/correct.png", 0);
  s.miss_image = kit.LoadImageFile("gra/miss.png", 0);
  s.splash_image = kit.LoadImageFile("gra/splash.png", 0);
}

// Needs splash_image loaded already, since the pivot is half its size, the picture's centre. Every
// record starts inactive and therefore free for a burst.
void FillSplashes(Kit& kit, SwimStage& s) {
  int width = 0;
  int height = 0;
  kit.QueryImageSize(s.splash_image, &width, &height);
  for (Particle& splash : s.splashes) {
    splash.image = s.splash_image;
    splash.pivot_x = static_cast<float>(width) / 2.0f;
    splash.pivot_y = static_cast<float>(height) / 2.0f;
    splash.gravity = 0.1f;
    splash.grow = 0.02f;
    splash.drag = 1.1f;
    splash.active = false;
  }
}

}  // namespace

void SwimStage::LoadSwimStage(Kit& kit, SharedState& shared) {
  camera = Camera{0.0f, 0.0f, 640.0f, 480.0f};
  LoadHero(kit, hero);
  LoadPictures(kit, *this);
  FillSplashes(kit, *this);
  swim_music = kit.LoadSoundFile("sound/run.mp3");
  // With nothing held before, a button already down at the first update counts as a press. The
  // same goes for the hat, as -1 matches none of its four directions.
  for (int n = 0; n < SwimButtonSlots; ++n) {
    held[n] = 0;
    held_before[n] = 0;
  }
  hat = -1;
  hat_before = -1;
  seq_len = 3;
  // Drawn before anything seeds the generator, so the first sequence is the same in every run.
  NewSequence(shared.std_random, seq_len);
  correct_timer = 0;
  miss_timer = 0;
  frame = 0;
  // goal_frame needs no reset: it is written when this flag turns true and read only after that.
  goal_reached = false;
  camera_lag = 0;
}

void SwimStage::NewSequence(StdRandom& random, int32_t length) {
  seq_pos = 0;
  // Longer sequences allow less time per command but more in total: 3 commands get 34 frames each,
  // 102 in all, and 9 get 22 each, 198 in all.
  frames_per_command = (20 - length) * 2;
  seq_timer = frames_per_command * length;
  for (int32_t i = 0; i < length; ++i) sequence[i] = random.Next() % 6 + 4;
  // The end mark tells JudgeCommands that the sequence is complete. It takes one element past the
  // commands, so length must not exceed SwimMaxSequence.
  sequence[length] = -1;
}

}  // namespace ostravik
