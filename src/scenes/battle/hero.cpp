// The hero: physics, controls, the attack's timing and its hit test.
#include "scenes/battle/battle_map.h"
#include "scenes/battle/battle_stage.h"

namespace ostravik {
namespace {

constexpr int32_t AttackLength = 20;
constexpr int32_t HoverEnd = 90;
// The furthest an awakened step of 7 from an edge carries the hero. A strike
// sets his speed after the edge rule has run, so strikes at an edge would
// otherwise push him on, out of the ground map, where he falls for ever.
constexpr float RightmostX = 627.0f;
constexpr float LeftmostX = 13.0f;

// A walking step lifts the hero a little and gives him a small upward speed,
// so that he bobs along the ground.
void Walk(BattleHero& hero, float direction) {
  hero.pose = BattleHero::Walk;
  hero.facing_right = direction > 0 ? 1 : 0;
  if (hero.awakening != 0) {
    hero.vx = 7.0f * direction;
    hero.y -= 1.0f;
    hero.vy = -2.0f;
  } else {
    hero.vx = 4.0f * direction;
    hero.y -= 2.0f;
    hero.vy = -3.0f;
  }
}

void ControlOnGround(Kit& kit, BattleHero& hero, PadBits pad_state) {
  hero.vx = 0;
  if (hero.x <= Battle::RightEdge && Battle::InputHeld(kit, pad_state, PadRight, KeyRight))
    Walk(hero, 1.0f);
  if (hero.x >= Battle::LeftEdge && Battle::InputHeld(kit, pad_state, PadLeft, KeyLeft))
    Walk(hero, -1.0f);
  if (Battle::InputHeld(kit, pad_state, Battle::PadJump, KeyZ)) {
    hero.pose = BattleHero::Jump;
    hero.vy = hero.awakening != 0 ? -13.0f : -9.0f;
    hero.y -= 10.0f;
  }
}

}  // namespace

void Battle::StepHeroPhysics() {
  BattleHero& hero = battle_hero;
  hero.vy = static_cast<float>(static_cast<double>(hero.vy) + 0.5);
  if (hero.vy >= MaxFall) hero.vy = MaxFall;
  hero.on_ground = false;
  if (GroundAt(hero.x, hero.y)) {
    hero.on_ground = true;
    hero.vy = 0;
  }
  hero.y = hero.y + hero.vy;
  hero.x = hero.x + hero.vx;
  if (hero.x >= RightEdge && hero.vx > 0) hero.vx = 0;
  if (hero.x <= LeftEdge && hero.vx < 0) hero.vx = 0;
  if (hero.x > RightmostX) hero.x = RightmostX;
  if (hero.x < LeftmostX) hero.x = LeftmostX;
}

void Battle::ControlHero(Kit& kit, PadBits pad_state) {
  BattleHero& hero = battle_hero;
  if (hero.stunned) {
    hero.stun_clock += 1;
    if (hero.stun_clock >= hero.stun_frames) {
      hero.stunned = false;
      hero.stun_clock = 0;
    }
    return;
  }
  if (hero.on_ground) ControlOnGround(kit, hero, pad_state);
  if (hero.attack_timer < 1 && InputHeld(kit, pad_state, PadAttack, KeyX)) {
    hero.pose = BattleHero::Attack;
    hero.vx = 0;
    hero.pose_clock = 0;
  }
  if (hero.hover_clock != 0) hero.hover_clock += 1;
  if (hero.hover_clock >= 1 && hero.hover_clock <= HoverEnd) {
    hero.y -= 1.0f;
    hero.vx = 0;
    hero.vy = 0;
    hero.pose = BattleHero::Hover;
  }
}

void Battle::StepHeroPose() {
  BattleHero& hero = battle_hero;
  hero.pose_clock += 1;
  if (hero.pose_clock >= AttackLength) {
    hero.pose_clock = 0;
    if (hero.pose == BattleHero::Attack) {
      hero.pose = BattleHero::Stand;
      hero.attack_timer = 2;  // the cooldown runs from 2 up to attack_frames
    }
  }
  if (hero.vy > 4.0f && hero.pose != BattleHero::Attack) hero.pose = BattleHero::Jump;
  if (hero.attack_timer > 1) {
    hero.attack_timer = hero.attack_timer >= hero.attack_frames ? 0 : hero.attack_timer + 1;
  }
}

void Battle::HitBandits(Kit& kit) {
  BattleHero& hero = battle_hero;
  const float front = hero.facing_right == 1 ? hero.x + static_cast<float>(hero.radius)
                                             : hero.x - static_cast<float>(hero.radius);
  for (Bandit& bandit : bandits) {
    if (!bandit.active) continue;
    const int32_t sum = static_cast<int32_t>(bandit.radius) + hero.radius;
    const float reach = static_cast<float>(sum * sum);
    const float dx = front - bandit.x;
    const float dy = hero.y - bandit.y;
    if (reach < dx * dx + dy * dy) continue;
    bandit.push_x = hero.facing_right == 1 ? 5.0f : -5.0f;
    hero.rage += 1;
    bandit.hp -= hero.damage;
    bandit.bar_clock = 30;
    bandit.pose = Bandit::Hurt;
    kit.StartSound(hit_sound, PlayOnce, FromStart);
  }
}

}  // namespace ostravik
