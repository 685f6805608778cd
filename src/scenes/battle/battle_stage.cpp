// The battle's state: its load step, and its share of the replay check. Image
// and sound handles and the picture sizes the draw step reads back are left
// out of the check: they depend on the kit and the art, not on what happens
// in the fight.
#include "scenes/battle/battle_stage.h"

namespace ostravik {
namespace {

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

void AddHero(StateHash& hash, const BattleHero& hero) {
  hash.Add(hero.x);
  hash.Add(hero.y);
  hash.Add(hero.vx);
  hash.Add(hero.vy);
  hash.Add(hero.radius);
  hash.Add(hero.rage);
  hash.Add(hero.rage_full);
  hash.Add(hero.stunned);
  hash.Add(hero.stun_clock);
  hash.Add(hero.stun_frames);
  hash.Add(hero.awakening);
  hash.Add(hero.pose);
  hash.Add(hero.facing_right);
  hash.Add(hero.on_ground);
  hash.Add(hero.pose_clock);
  hash.Add(hero.attack_frames);
  hash.Add(hero.attack_timer);
  hash.Add(hero.damage);
  hash.Add(hero.fade_scene);
  hash.Add(hero.fade_black);
  hash.Add(hero.hover_clock);
}

void AddBandit(StateHash& hash, const Bandit& bandit) {
  hash.Add(bandit.x);
  hash.Add(bandit.y);
  hash.Add(bandit.vx);
  hash.Add(bandit.vy);
  hash.Add(bandit.push_x);
  hash.Add(bandit.push_y);
  hash.Add(bandit.active);
  hash.Add(bandit.radius);
  hash.Add(bandit.facing_right);
  hash.Add(bandit.boss);
  hash.Add(bandit.hp);
  hash.Add(bandit.max_hp);
  hash.Add(bandit.bar_clock);
  hash.Add(bandit.pose);
  hash.Add(bandit.hurt_frames);
  hash.Add(bandit.pose_clock);
  hash.Add(bandit.on_ground);
  hash.Add(bandit.mode);
  hash.Add(bandit.action);
  hash.Add(bandit.think_frames);
  hash.Add(bandit.think_clock);
  hash.Add(bandit.bar_inset);
}

void AddEffect(StateHash& hash, const BattleEffect& effect) {
  hash.Add(effect.x);
  hash.Add(effect.y);
  hash.Add(effect.kind);
  hash.Add(effect.active);
  hash.Add(effect.frames_left);
  hash.Add(effect.length);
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

void Battle::HashState(StateHash& hash) const {
  hash.Add(battle_started);
  hash.Add(battle_finish);
  hash.Add(fight_frames);
  hash.Add(gauge_clock);
  AddHero(hash, battle_hero);
  for (const Bandit& bandit : bandits) AddBandit(hash, bandit);
  for (const BattleEffect& effect : effects) AddEffect(hash, effect);
}

}  // namespace ostravik
