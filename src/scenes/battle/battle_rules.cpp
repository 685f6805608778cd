// The battle's update step: the start, the fight, and the walk-off.
#include "scenes/battle/battle_stage.h"

namespace ostravik {
namespace {

constexpr float WalkOffStep = 10.0f;
constexpr float WalkOffEnd = 700.0f;

}  // namespace

bool Battle::UpdateBattle(Kit& kit, SharedState& shared) {
  // The frame loop switches to the game over after this frame.
  if (shared.time_left == 1) HaltBattleSounds(kit);
  if (InputHeld(kit, shared.pad_state, PadAttack, KeyX)) battle_started += 1;
  // Made every frame: a start press of one frame keeps restarting the music
  // until the button is held again.
  if (battle_started == 1) {
    HaltBattleSounds(kit);
    kit.StartSound(fight_music, PlayLoop, FromStart);
  }
  if (battle_started == 0) return false;

  gauge_clock -= 1;
  if (gauge_clock <= 0) gauge_clock = 30;

  BattleHero& hero = battle_hero;
  if (battle_finish > 1 && hero.on_ground) return StepWalkOff(kit);

  StepAwakening();
  if (hero.awakening == 4) BeginAwakening(kit);
  if (hero.awakening == 24) Burst(kit);
  if (hero.awakening >= 1 && hero.awakening <= 3) return false;

  StepHeroPhysics();
  if (hero.pose != BattleHero::Attack) ControlHero(kit, shared.pad_state);
  StepHeroPose();
  UpdateBandits(kit);
  TickEffects();
  if (hero.pose == BattleHero::Attack) HitBandits(kit);
  fight_frames += 1;
  return false;
}

// The boss is gone: the hero walks off to the right, whatever his facing, with
// no physics, no input and no bandit step.
bool Battle::StepWalkOff(Kit& kit) {
  BattleHero& hero = battle_hero;
  battle_finish += 1;
  hero.pose = BattleHero::Stand;
  hero.x += WalkOffStep;
  if (hero.x < WalkOffEnd) return false;
  HaltBattleSounds(kit);
  return true;
}

void Battle::HaltBattleSounds(Kit& kit) {
  // The burst is left to play out.
  kit.HaltSound(hit_sound);
  kit.HaltSound(fight_music);
  kit.HaltSound(awakening_music);
}

}  // namespace ostravik
