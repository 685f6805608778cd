// The bandit battle: one screen of platforms on which the hero fights a stream
// of bandits led by a boss, fills his rage gauge and awakens, until the boss
// falls and the hero walks off to the right.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/shared_state.h"
#include "platform/kit.h"
#include "scenes/battle/battle_records.h"

namespace ostravik {

struct Battle {
  static constexpr int BanditCount = 50;
  static constexpr int EffectCount = 100;
  static constexpr int RageCellCount = 30;
  static constexpr int AwakenCellCount = 60;
  static constexpr int Awaken2CellCount = 90;
  // Neither the hero nor a bandit may move further out past these.
  static constexpr float RightEdge = 620.0f;
  static constexpr float LeftEdge = 20.0f;
  static constexpr float MaxFall = 14.0f;
  static constexpr PadBits PadAttack = PadButton(3);
  static constexpr PadBits PadJump = PadButton(4);
  static constexpr int ImageHint = 1;  // the kit's storage hint for every battle image
  static constexpr int FromStart = 1;  // every sound starts from its beginning

  // 0 while the explanation shows; +1 in every frame button 3 or X is held.
  int32_t battle_started = 0;
  // 0 during the fight; 2 once the boss is gone; +1 in every walk-off frame.
  int32_t battle_finish = 0;
  int32_t fight_frames = 0;  // full fight frames run
  int32_t gauge_clock = 0;   // 30 down to 1, round and round, during the fight
  BattleHero battle_hero;
  Bandit bandits[BanditCount];
  BattleEffect effects[EffectCount];

  ImageHandle block_image = 0;
  ImageHandle tree_image = 0;
  ImageHandle treeback_image = 0;
  ImageHandle bar_image = 0;
  ImageHandle boss_cells[Bandit::CellCount] = {};
  ImageHandle rage_cells[RageCellCount] = {};
  ImageHandle rage_image = 0;
  ImageHandle black_image = 0;
  ImageHandle awaken_cells[AwakenCellCount] = {};
  ImageHandle awaken2_cells[Awaken2CellCount] = {};
  ImageHandle explain_image = 0;
  SoundHandle hit_sound = 0;
  SoundHandle fight_music = 0;
  SoundHandle awakening_music = 0;
  SoundHandle burst_sound = 0;

  void LoadBattle(Kit& kit, SharedState& shared);
  bool UpdateBattle(Kit& kit, SharedState& shared);
  void DrawBattle(Kit& kit, const SharedState& shared);

  auto HashedFields() const {
    return std::tie(battle_started, battle_finish, fight_frames, gauge_clock, battle_hero, bandits,
                    effects);
  }
  auto UnhashedFields() const {
    return std::tie(block_image, tree_image, treeback_image, bar_image, boss_cells, rage_cells,
                    rage_image, black_image, awaken_cells, awaken2_cells, explain_image, hit_sound,
                    fight_music, awakening_music, burst_sound);
  }

  // The controller bit is tested first and the key read only when it is clear.
  static bool InputHeld(Kit& kit, PadBits pad_state, PadBits bit, int scan_code) {
    return (pad_state & bit) != 0 || kit.IsKeyDown(scan_code) == 1;
  }

  // Flow and hero.
  void HaltBattleSounds(Kit& kit);
  bool StepWalkOff(Kit& kit);
  void StepHeroPhysics();
  void ControlHero(Kit& kit, PadBits pad_state);
  void StepHeroPose();
  void HitBandits(Kit& kit);

  // Bandits.
  void LoadBandits(Kit& kit);
  void UpdateBandits(Kit& kit);
  void ThinkBandit(Kit& kit, Bandit& bandit);
  void MoveBandit(Kit& kit, Bandit& bandit);
  void SpawnBandit(Kit& kit);

  // Awakening and effects.
  void ResetEffects(Kit& kit);
  void StepAwakening();
  void BeginAwakening(Kit& kit);
  void SpawnEffect(int32_t kind);
  void TickEffects();
  void Burst(Kit& kit);
  void DrawEffects(Kit& kit) const;

  // Drawing.
  void DrawHero(Kit& kit);
  void DrawRageGauge(Kit& kit) const;
  void DrawBandits(Kit& kit);
  void DrawBandit(Kit& kit, Bandit& bandit);
  void DrawBanditBar(Kit& kit, const Bandit& bandit) const;
};

}  // namespace ostravik
