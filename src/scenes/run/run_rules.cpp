#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/truncate.h"
#include "scenes/run/run_stage.h"

namespace ostravik {

namespace {

constexpr PadBits Button1 = PadButton(1);
constexpr float PressBoost = 2.0f;
constexpr int32_t RunOutSteps = 100;  // update steps from the goal step to the stage's end

void KeepMusicPlaying(Kit& kit, SoundHandle music, int32_t time_left) {
  if (kit.IsSoundPlaying(music) == 0) kit.StartSound(music, PlayOnce, 1);
  // The next frame goes to the game over, which must not hear this tune.
  if (time_left == 1) kit.HaltSound(music);
}

void ReadButton(Kit& kit, RunStage& stage) {
  stage.button_held_before = stage.button_held;
  stage.button_held = static_cast<int32_t>(kit.ReadPadButtons(1) & Button1);
  if (stage.button_held != 0 && stage.button_held_before == 0) stage.hero.speed += PressBoost;
}

// The run-out: the hero coasts down to just under 15 and keeps that speed,
// the camera's target falls behind him and the prompt and gauge fade out.
void RunOut(RunStage& stage) {
  stage.camera_lag += 8;
  stage.hero.drag = stage.hero.speed >= 15.0f ? 1.02f : 1.0f;
  const float fade = static_cast<float>(stage.goal_frame - stage.frame + 60) * 255.0f / 60.0f;
  stage.overlay_alpha = std::max(0, TruncToInt(fade));
}

void EaseCamera(RunStage& stage) {
  const float target = stage.hero.x - 100.0f;
  stage.camera.x = (stage.camera.x * 2.0f + target - static_cast<float>(stage.camera_lag)) / 3.0f;
}

// A standstill gives an endless interval, and a crawl one too long for a
// 32-bit count; either way only frame 0 is a multiple of it.
bool DustDue(float speed, int32_t frame) {
  const double interval = std::ceil(100.0 / static_cast<double>(speed));
  if (!(interval <= static_cast<double>(std::numeric_limits<int32_t>::max()))) return frame == 0;
  return frame % static_cast<int32_t>(interval) == 0;
}

void SpawnDust(Kit& kit, Particle& puff, const Actor& hero) {
  puff.active = true;
  puff.angle = static_cast<float>(kit.RandomUpTo(6));
  puff.scale = 0.25f;
  puff.spin = static_cast<float>(kit.RandomUpTo(10)) / 100.0f - 0.05f;
  puff.x = hero.x - 20.0f;
  puff.y = hero.y;
  puff.vx = hero.speed;
  puff.grow = static_cast<float>(kit.RandomUpTo(100)) / 10000.0f + 0.03f;
  puff.age = 0;
  puff.lifetime = static_cast<float>(kit.RandomUpTo(20) + 20);
}

void KickUpDust(Kit& kit, RunStage& stage) {
  if (!DustDue(stage.hero.speed, stage.frame)) return;
  for (Particle& puff : stage.dust) {
    if (!puff.active) {
      SpawnDust(kit, puff, stage.hero);
      return;
    }
  }
}

}  // namespace

bool RunStage::UpdateRunStage(Kit& kit, SharedState& shared) {
  KeepMusicPlaying(kit, run_music, shared.time_left);

  if (!goal_reached && hero.x >= static_cast<float>(goal_distance)) {
    goal_reached = true;
    goal_frame = frame;
  }
  if (!goal_reached) {
    ReadButton(kit, *this);
  } else {
    RunOut(*this);
    if (frame - goal_frame >= RunOutSteps) {
      kit.HaltSound(run_music);
      return true;
    }
  }

  EaseCamera(*this);
  KickUpDust(kit, *this);
  StepActor(hero);
  for (Particle& puff : dust) StepParticle(puff);
  frame += 1;
  return false;
}

}  // namespace ostravik
