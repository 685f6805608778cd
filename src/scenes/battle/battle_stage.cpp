// The battle's load step. Its share of the replay check is what the battle's
// records list in their HashedFields().
#include "scenes/battle/battle_stage.h"

namespace ostravik {
namespace {

// The awakening halves attack_frames and stun_frames and raises damage to 100, so a new battle
// must put the starting values back.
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
  // StepAwakening takes 2 a frame, so the scene needs 128 steps to reach 0 or less and the cover
  // 127 to reach 1.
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
  // Takes one random draw for each record, so the number of records bears on what later draws
  // give.
  LoadBandits(kit);
  fight_frames = 0;
  // The first frame after the start counts this below 0 and so sets it to 30.
  gauge_clock = 0;
  kit.LoadImageCells("gra/hunnubar.png", RageCellCount, 5, 6, 150, 30, rage_cells, ImageHint);
  rage_image = kit.LoadImageFile("gra/gekido.png", ImageHint);
  black_image = kit.LoadImageFile("gra/black.png", ImageHint);
  ResetEffects(kit);
  explain_image = kit.LoadImageFile("gra/explainbattle.png", ImageHint);
  // Holds the fight back in UpdateBattle until the first attack press.
  battle_started = 0;
  battle_finish = 0;
  hit_sound = kit.LoadSoundFile("sound/hit01.mp3");
  fight_music = kit.LoadSoundFile("sound/fight.mp3");
  awakening_music = kit.LoadSoundFile("sound/awakening.mp3");
  burst_sound = kit.LoadSoundFile("sound/burst3.mp3");
  kit.SetSoundVolume(192, hit_sound);
}

}  // namespace ostravik
