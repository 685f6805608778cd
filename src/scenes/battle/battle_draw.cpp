// The battle's picture. The awakening's fade-out and reveal are made here by
// drawing the scene at `fade_scene` and the black cover at `fade_black`.
#include "common/truncate.h"
#include "scenes/battle/battle_map.h"
#include "scenes/battle/battle_stage.h"

namespace ostravik {
namespace {

constexpr int Transparent = 1;
constexpr int NotMirrored = 0;
constexpr int Filled = 1;
constexpr int BarOpacity = 180;

// Stage 1 fades out the scene, stage 2 the black cover; each drops by 2 a frame from 255.
bool Fading(const BattleHero& hero) { return hero.awakening == 1 || hero.awakening == 2; }

void DrawCentred(Kit& kit, int x, int y, ImageHandle image) {
  kit.BlitImageRotated(x, y, 1.0, 0.0, image, Transparent, NotMirrored);
}

void DrawBlocks(Kit& kit, ImageHandle block_image) {
  for (int r = 0; r < BattleMapRows; ++r) {
    for (int c = 0; c < BattleMapColumns; ++c) {
      if (battle_map[r * BattleMapColumns + c] != 1) continue;
      // The 16 is half a cell: row 14, column 0 is centred on (16, 464).
      DrawCentred(kit, BattleMapCell * c + 16, BattleMapCell * r + 16, block_image);
    }
  }
}

// A picture centred on (x, y): mirrored, it is placed by its own size, halved
// to whole pixels; as stored, the kit centres it.
void DrawFigure(Kit& kit, float x, float y, int width, int height, ImageHandle image,
                bool mirrored) {
  if (mirrored) {
    const float hw = static_cast<float>(width / 2);
    const float hh = static_cast<float>(height / 2);
    kit.BlitImageMirrored(TruncToInt(x - hw), TruncToInt(y - hh), image, Transparent);
  } else {
    DrawCentred(kit, TruncToInt(x), TruncToInt(y), image);
  }
}

}  // namespace

// Paints from back to front. A blend set on the kit holds for the draws after it until the next
// SetBlend, so moving a layer can change whether it fades.
void Battle::DrawBattle(Kit& kit, const SharedState&) {
  const BattleHero& hero = battle_hero;
  kit.PaintBox(0, 0, 640, 480, PackColor(0, 0, 0), Filled);
  DrawCentred(kit, 320, 240, rage_image);
  // As the cover thins in stage 2, the picture drawn before it shows through.
  if (hero.awakening == 2) kit.SetBlend(BlendAlpha, hero.fade_black);
  kit.BlitImage(0, 0, black_image, Transparent);
  if (Fading(hero)) kit.SetBlend(BlendAlpha, hero.fade_scene);
  kit.BlitImage(0, 0, treeback_image, Transparent);
  kit.BlitImage(0, 0, tree_image, Transparent);
  DrawBlocks(kit, block_image);
  DrawHero(kit);
  DrawBandits(kit);
  // Set again because each hit-point bar ends with BlendNone.
  if (Fading(hero)) kit.SetBlend(BlendAlpha, hero.fade_scene);
  DrawRageGauge(kit);
  kit.BlitImage(20, 5, bar_image, Transparent);
  DrawEffects(kit);
  kit.SetBlend(BlendNone, 0);
  // Stage 3 lasts one update, so this is a single white flash between the fades and the awakening
  // effects.
  if (hero.awakening == 3) kit.PaintBox(0, 0, 640, 480, PackColor(255, 255, 255), Filled);
  if (battle_started == 0) DrawCentred(kit, 320, 240, explain_image);
}

// Not const, because the picture's size is stored in the hero's record; the replay check leaves
// those fields out.
void Battle::DrawHero(Kit& kit) {
  BattleHero& hero = battle_hero;
  const ImageHandle image = hero.cells[hero.pose];
  kit.QueryImageSize(image, &hero.image_w, &hero.image_h);
  DrawFigure(kit, hero.x, hero.y, hero.image_w, hero.image_h, image, hero.facing_right == 0);
}

void Battle::DrawRageGauge(Kit& kit) const {
  const BattleHero& hero = battle_hero;
  if (hero.rage < hero.rage_full) {
    const float share = static_cast<float>(hero.rage) / static_cast<float>(hero.rage_full);
    // Half the full rage gives 0.5 * 140 + 20 = 90 as the right edge.
    const int right = TruncToInt(share * 140.0f + 20.0f);
    kit.PaintBox(23, 8, right, 35, PackColor(200, 40, 40), Filled);
  } else {
    // UpdateBattle runs gauge_clock from 30 down to 1, so the cells play forwards. It is 0 before
    // the start, but rage is then 0 too and this branch is not reached.
    kit.BlitImage(20, 5, rage_cells[RageCellCount - gauge_clock], Transparent);
  }
}

void Battle::DrawBandits(Kit& kit) {
  for (Bandit& bandit : bandits) {
    if (!bandit.active) continue;
    if (bandit.boss) {
      // Needed for each bandit, as the bar of the one before may have switched blending off.
      if (Fading(battle_hero)) kit.SetBlend(BlendAlpha, battle_hero.fade_scene);
      const ImageHandle image = boss_cells[bandit.pose];
      // The boss is placed by a fixed offset, whatever its picture's size.
      if (bandit.facing_right == 1) {
        kit.BlitImageMirrored(TruncToInt(bandit.x - 48.0f), TruncToInt(bandit.y - 48.0f), image,
                              Transparent);
      } else {
        DrawCentred(kit, TruncToInt(bandit.x), TruncToInt(bandit.y), image);
      }
    } else {
      DrawBandit(kit, bandit);
    }
    DrawBanditBar(kit, bandit);
  }
}

void Battle::DrawBandit(Kit& kit, Bandit& bandit) {
  if (Fading(battle_hero)) kit.SetBlend(BlendAlpha, battle_hero.fade_scene);
  // Cell 0 gives the size for all poses, as the sheet is cut into cells of one size.
  kit.QueryImageSize(bandit.cells[0], &bandit.image_w, &bandit.image_h);
  DrawFigure(kit, bandit.x, bandit.y, bandit.image_w, bandit.image_h, bandit.cells[bandit.pose],
             bandit.facing_right == 1);
}

// For a bandit at (330, 100) with radius 48 the black box spans x 282 to 377; the fill starts at
// 284 and ends at 375 with full hit points, at 329 with half.
void Battle::DrawBanditBar(Kit& kit, const Bandit& bandit) const {
  if (bandit.bar_clock < 1) return;
  kit.SetBlend(BlendAlpha, BarOpacity);
  // Replaces the bar's own opacity, so that the bar fades with the scene.
  if (Fading(battle_hero)) kit.SetBlend(BlendAlpha, battle_hero.fade_scene);
  const float r = bandit.radius;
  const float left = bandit.x - r;
  const float top = bandit.y - r;
  kit.PaintBox(TruncToInt(left), TruncToInt(top), TruncToInt(bandit.x + r - 1.0f),
               TruncToInt(top + 10.0f), PackColor(0, 0, 0), Filled);
  const float e = static_cast<float>(bandit.bar_inset);
  const float share = static_cast<float>(bandit.hp) / static_cast<float>(bandit.max_hp);
  const float bar_right = share * (2.0f * r - 2.0f * e) + (left + e) - 1.0f;
  kit.PaintBox(TruncToInt(left + e), TruncToInt(top + e), TruncToInt(bar_right),
               TruncToInt(top + 10.0f - e - 1.0f), PackColor(255, 0, 255), Filled);
  kit.SetBlend(BlendNone, 0);
}

}  // namespace ostravik
