// The hero's awakening and the full-screen effects that play over it.
#include "common/truncate.h"
#include "scenes/battle/battle_stage.h"

namespace ostravik {
namespace {

constexpr int32_t FadeStep = 2;
constexpr float BurstPush = 40.0f;

}  // namespace

void Battle::ResetEffects(Kit& kit) {
  kit.LoadImageCells("gra/kakusei.gif", AwakenCellCount, 7, 9, 900, 600, awaken_cells, ImageHint);
  kit.LoadImageCells("gra/kakusei2.gif", Awaken2CellCount, 9, 10, 640, 480, awaken2_cells, 1);
  for (BattleEffect& effect : effects) effect = BattleEffect{};
}

// Each test sees the changes of the ones before it; the order makes stages 2,
// 3 and 4 last until a later frame while 0 -> 1 and 5 -> 6 pass at once.
void Battle::StepAwakening() {
  BattleHero& hero = battle_hero;
  if (hero.rage >= hero.rage_full && hero.awakening == 0) hero.awakening = 1;
  if (hero.awakening == 1) hero.fade_scene -= FadeStep;
  if (hero.fade_scene <= 0 && hero.awakening == 1) hero.awakening = 2;
  if (hero.awakening == 2) hero.fade_black -= FadeStep;
  if (hero.awakening == 4) hero.awakening = 5;
  if (hero.awakening == 3) hero.awakening = 4;
  if (hero.fade_black <= 1 && hero.awakening == 2) hero.awakening = 3;
  if (hero.awakening >= 6) hero.awakening += 1;
  if (hero.awakening == 5) {
    hero.damage = 100;
    hero.attack_frames /= 2;
    hero.hover_clock = 1;
    hero.stun_frames /= 2;
    hero.awakening = 6;
  }
}

void Battle::BeginAwakening(Kit& kit) {
  // Both effects of a kind lie exactly on top of each other.
  SpawnEffect(0);
  SpawnEffect(0);
  SpawnEffect(1);
  SpawnEffect(1);
  HaltBattleSounds(kit);
  kit.StartSound(awakening_music, PlayLoop, FromStart);
}

void Battle::SpawnEffect(int32_t kind) {
  for (BattleEffect& effect : effects) {
    if (effect.active != 0) continue;
    effect.kind = kind;
    effect.active = 1;
    // Effects stay where they were spawned; they do not follow the hero.
    effect.x = TruncToInt(battle_hero.x);
    if (kind == 0) {
      effect.y = TruncToInt(battle_hero.y);
      effect.length = AwakenCellCount;
    } else {
      effect.y = 240;
      effect.length = Awaken2CellCount;
    }
    effect.frames_left = effect.length;
    return;
  }
}

void Battle::TickEffects() {
  for (BattleEffect& effect : effects) {
    if (effect.active == 0) continue;
    effect.frames_left -= 1;
    if (effect.frames_left < 0) effect.active = 0;
  }
}

// Flings every bandit sideways away from the hero and vertically towards his
// height and past it; steady bandits drop the push at their next move.
void Battle::Burst(Kit& kit) {
  kit.StartSound(burst_sound, PlayOnce, FromStart);
  const BattleHero& hero = battle_hero;
  for (Bandit& bandit : bandits) {
    if (!bandit.active) continue;
    bandit.push_x = bandit.x > hero.x ? BurstPush : -BurstPush;
    bandit.push_y = bandit.y > hero.y ? -BurstPush : BurstPush;
  }
}

void Battle::DrawEffects(Kit& kit) const {
  for (const BattleEffect& effect : effects) {
    if (effect.active == 0) continue;
    const int32_t cell = effect.length - 1 - effect.frames_left;
    const ImageHandle image = effect.kind == 0 ? awaken_cells[cell] : awaken2_cells[cell];
    kit.BlitImageRotated(effect.x, effect.y, 1.0, 0.0, image, 1, 0);
  }
}

}  // namespace ostravik
