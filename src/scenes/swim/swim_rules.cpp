#include <algorithm>

#include "scenes/swim/splash.h"
#include "scenes/swim/swim_stage.h"

namespace ostravik {

namespace {

constexpr float GoalX = 25000.0f;
constexpr int32_t GoalRunOutFrames = 100;
constexpr int32_t SuccessFrames = 20;
constexpr int32_t MissFrames = 60;

// Hat readings of slots 6..9: up, down, left, right.
constexpr int hat_directions[SwimInputSlots - SwimButtonSlots] = {0, 18000, 27000, 9000};

void PlayMusic(Kit& kit, const SwimStage& s, int32_t time_left) {
  if (kit.IsSoundPlaying(s.swim_music) == 0) kit.StartSound(s.swim_music, PlayOnce, 1);
  // The game ends at the next frame; the stage's music must not run on into it.
  if (time_left == 1) kit.HaltSound(s.swim_music);
}

void SampleInput(Kit& kit, SwimStage& s) {
  for (int n = 0; n < SwimButtonSlots; ++n) {
    s.held_before[n] = s.held[n];
    s.held[n] = static_cast<int32_t>(kit.ReadPadButtons(1) & button_masks[n]);
    s.pressed[n] = s.held[n] != 0 && s.held_before[n] == 0;
  }
  s.hat_before = s.hat;
  s.hat = kit.ReadPadHat(1, 0);
  for (int n = SwimButtonSlots; n < SwimInputSlots; ++n) {
    // Only a change of the reading counts; a diagonal or the centre sets no slot.
    s.pressed[n] = s.hat != s.hat_before && s.hat == hat_directions[n - SwimButtonSlots];
  }
}

bool AnyPressedBut(const SwimStage& s, int32_t slot) {
  for (int n = 0; n < SwimInputSlots; ++n) {
    if (n != slot && s.pressed[n]) return true;
  }
  return false;
}

void Miss(SwimStage& s, StdRandom& random) {
  s.seq_len = 3;
  s.NewSequence(random, s.seq_len);
  s.miss_timer = MissFrames;
}

void JudgeCommands(SwimStage& s, StdRandom& random) {
  const int32_t expected = s.sequence[s.seq_pos];
  if (expected == -1) {
    // Completed on an earlier update: pay out for the finished length.
    s.hero.speed += static_cast<float>(s.seq_len + 5);
    s.seq_len = std::min(s.seq_len + 1, SwimMaxSequence);
    s.NewSequence(random, s.seq_len);
    s.correct_timer += SuccessFrames;
  } else if (s.pressed[expected]) {
    s.seq_pos += 1;
  } else if (AnyPressedBut(s, expected)) {
    Miss(s, random);
  }
  if (s.seq_timer <= 0) Miss(s, random);
  s.seq_timer = std::max(s.seq_timer - 1, 0);
}

// Before the goal: judges this frame's input and sets the braking.
void TakeCommands(Kit& kit, SwimStage& s, StdRandom& random) {
  SampleInput(kit, s);
  if (s.correct_timer == 0 && s.miss_timer == 0) JudgeCommands(s, random);
  s.hero.drag = s.miss_timer > 0 ? 1.03f : 1.003f;
}

void MoveCameraAndHero(SwimStage& s) {
  s.camera.x = (s.camera.x * 9.0f + (s.hero.x - 100.0f) - static_cast<float>(s.camera_lag)) / 10.0f;
  StepActor(s.hero);
}

}  // namespace

bool SwimStage::UpdateSwimStage(Kit& kit, SharedState& shared) {
  PlayMusic(kit, *this, shared.time_left);
  if (!goal_reached && hero.x >= GoalX) {
    goal_reached = true;
    goal_frame = frame;
  }
  if (goal_reached) {
    camera_lag += 8;
    // A fast hero glides down to 15 and then keeps his speed until the picture is black.
    hero.drag = hero.speed >= 15.0f ? 1.02f : 1.0f;
    if (frame - goal_frame >= GoalRunOutFrames) {
      kit.HaltSound(swim_music);
      return true;
    }
  } else {
    TakeCommands(kit, *this, shared.std_random);
  }
  EmitSplashes(kit, *this);
  MoveCameraAndHero(*this);
  for (Particle& splash : splashes) StepParticle(splash);
  correct_timer = std::max(correct_timer - 1, 0);
  miss_timer = std::max(miss_timer - 1, 0);
  frame += 1;
  return false;
}

}  // namespace ostravik
