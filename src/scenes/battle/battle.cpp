#include "scenes/battle/battle.h"

namespace ostravik {
namespace {

constexpr float WalkOffStep = 10.0f;
constexpr float WalkOffEnd = 700.0f;

void LoadHero(Kit& kit, BattleHero& hero) {
  hero.rage = 0;
  hero.rage_full = 1000;
  hero.x = 44.0f;
  hero.y = 200.0f;
  hero.stunned = false;
  hero.awakening = 0;
  hero.facing_right = 0;
  hero.pose = BattleHero::Walk;
  hero.pose_clock = 0;
  hero.attack_frames = 20;
  hero.attack_timer = 0;
  kit.LoadImageCells("gra/kadori4.png", BattleHero::CellCount, 8, 1, 96, 96, hero.cells,
                     Battle::ImageHint);
  hero.radius = 48;
  hero.damage = 2;
  hero.fade_scene = 255;
  hero.fade_black = 255;
  hero.hover_clock = 0;
  hero.stun_clock = 0;
  hero.stun_frames = 40;
}

}  // namespace

void Battle::LoadBattle(Kit& kit, SharedState&) {
  kit.SetColorKey(0, 255, 0);
  block_image = kit.LoadImageFile("gra/block.png", ImageHint);
  tree_image = kit.LoadImageFile("gra/tree.png", ImageHint);
  treeback_image = kit.LoadImageFile("gra/treeback.png", ImageHint);
  bar_image = kit.LoadImageFile("gra/bar.bmp", ImageHint);
  LoadHero(kit, battle_hero);
  LoadBandits(kit);
  fight_frames = 0;
  gauge_clock = 0;
  kit.LoadImageCells("gra/hunnubar.png", RageCellCount, 5, 6, 150, 30, rage_cells, ImageHint);
  rage_image = kit.LoadImageFile("gra/gekido.png", ImageHint);
  black_image = kit.LoadImageFile("gra/black.png", ImageHint);
  ResetEffects(kit);
  explain_image = kit.LoadImageFile("gra/explainbattle.png", ImageHint);
  battle_started = 0;
  battle_finish = 0;
  hit_sound = kit.LoadSoundFile("sound/hit01.mp3");
  fight_music = kit.LoadSoundFile("sound/fight.mp3");
  awakening_music = kit.LoadSoundFile("sound/awakening.mp3");
  burst_sound = kit.LoadSoundFile("sound/burst3.mp3");
  kit.SetSoundVolume(192, hit_sound);
}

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
