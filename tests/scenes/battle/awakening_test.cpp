/*
 * Follows the hero's awakening in the battle, from full rage through two fades and a hover to the
 * burst. The tests either play whole frames or call single battle steps, then compare the battle's
 * fields and the calls logged by the recording kit. Most set the awakening stage, effects or
 * bandits directly, so that each part is tested without playing up to it. Expected values are
 * exact frame numbers, so a step moved by a single frame fails.
 */
#include <string>
#include <vector>

#include "battle_fixture.h"

namespace ostravik {
namespace {

using AwakeningTest = BattleFixture;

// Builds the text of a sound call as the kit logs it, with the last argument fixed at 1.
std::string Line(const char* operation, int handle, int mode) {
  return std::string(operation) + "(" + std::to_string(handle) + "," + std::to_string(mode) + ",1)";
}

// From the frame A in which the rage count is found full to the burst at A + 273.
TEST_F(AwakeningTest, TimetableFromFullRageToTheBurst) {
  QuietFight();
  hero().rage = 1000;
  // Each fade drops by 2 a frame. fade_scene goes from 253 at frame 0 to 1 at frame 126 and -1 at
  // 127, where fade_black starts in turn and reaches 1 at frame 253. Rows must be in ascending
  // frame order, since the loop compares only the next one.
  struct Row {
    int frame;
    int32_t awakening, fade_scene, fade_black;
  } rows[] = {
      {0, 1, 253, 255},  {1, 1, 251, 255}, {126, 1, 1, 255}, {127, 2, -1, 253},
      {128, 2, -1, 251}, {252, 2, -1, 3},  {253, 3, -1, 1},  {254, 4, -1, 1},
      {255, 6, -1, 1},   {256, 7, -1, 1},  {273, 24, -1, 1},
  };
  const std::string awakening_music = Line("StartSound", battle.awakening_music, PlayLoop);
  const std::string burst = Line("StartSound", battle.burst_sound, PlayOnce);
  int next_row = 0;
  int burst_frames = 0;
  for (int frame = 0; frame <= 273; ++frame) {
    // Cleared every frame, so that each search of the log sees this frame's calls alone. The last
    // check after the loop thus speaks of frame 273 only.
    kit.ClearLog();
    Frame();
    if (kit.Contains(burst)) ++burst_frames;
    EXPECT_FALSE(kit.Contains("HaltSound(" + std::to_string(battle.burst_sound) + ")"));
    // The fight clock stands at 1 during the fades and runs again from frame 254, where it is 2;
    // at frame 273 it is 21.
    ASSERT_EQ(battle.fight_frames, frame < 254 ? 1 : frame - 252) << frame;
    if (frame == 254) {
      EXPECT_EQ(kit.From("HaltSound(" + std::to_string(battle.hit_sound) + ")").at(3),
                awakening_music);
      EXPECT_EQ(hero().damage, 2);
    }
    if (frame == 255) {
      EXPECT_EQ(hero().damage, 100);
      EXPECT_EQ(hero().attack_frames, 10);
      EXPECT_EQ(hero().stun_frames, 20);
      EXPECT_EQ(hero().hover_clock, 2);
      EXPECT_EQ(hero().pose, BattleHero::Hover);
    }
    if (next_row < static_cast<int>(std::size(rows)) && rows[next_row].frame == frame) {
      const Row& row = rows[next_row++];
      EXPECT_EQ(hero().awakening, row.awakening) << frame;
      EXPECT_EQ(hero().fade_scene, row.fade_scene) << frame;
      EXPECT_EQ(hero().fade_black, row.fade_black) << frame;
    }
  }
  // A row that was never reached would otherwise pass unnoticed.
  EXPECT_EQ(next_row, static_cast<int>(std::size(rows)));
  EXPECT_EQ(burst_frames, 1);
  EXPECT_TRUE(kit.Contains(burst)) << "in the last frame, A + 273";
}

TEST_F(AwakeningTest, ResumptionSpawnsTwoPairsOfEffectsWhereTheHeroStands) {
  QuietFight();
  // The fraction shows that an effect's x is cut to a whole number, 301.
  Stand(301.7f, 400.0f);
  hero().awakening = 3;
  Frame();
  ASSERT_EQ(hero().awakening, 4);
  // Kind 0 takes the hero's y, while kind 1 is at 240 although he stands at 400. The effects tick
  // in the frame that spawns them, so 60 and 90 cells leave 59 and 89.
  const struct {
    int32_t kind, y, frames_left;
  } expected[] = {{0, 400, 59}, {0, 400, 59}, {1, 240, 89}, {1, 240, 89}};
  for (int i = 0; i < 4; ++i) {
    const BattleEffect& effect = battle.effects[i];
    EXPECT_EQ(effect.active, 1) << i;
    EXPECT_EQ(effect.kind, expected[i].kind) << i;
    EXPECT_EQ(effect.x, 301) << i;
    EXPECT_EQ(effect.y, expected[i].y) << i;
    EXPECT_EQ(effect.frames_left, expected[i].frames_left) << i;
  }
  EXPECT_EQ(battle.effects[4].active, 0);
}

// Ticked before each draw, an effect shows each of its cells once, in order,
// and then ends.
TEST_F(AwakeningTest, EffectsShowEveryCellOnceThenEnd) {
  battle.SpawnEffect(0);
  battle.SpawnEffect(1);
  std::vector<std::string> drawn;
  for (int frame = 0; frame < 100; ++frame) {
    battle.TickEffects();
    battle.DrawEffects(kit);
  }
  std::vector<std::string> expected;
  // Both effects draw in table order for 60 frames, then the longer one draws alone for 30, which
  // makes 150 draws. The last ten frames of the loop above must add none.
  for (int frame = 0; frame < 90; ++frame) {
    const std::string place = "44";  // where the load step puts the hero
    if (frame < 60) {
      expected.push_back("BlitImageRotated(" + place + ",200,1,0," +
                         std::to_string(battle.awaken_cells[frame]) + ",1,0)");
    }
    expected.push_back("BlitImageRotated(" + place + ",240,1,0," +
                       std::to_string(battle.awaken2_cells[frame]) + ",1,0)");
  }
  EXPECT_EQ(kit.Calls("BlitImageRotated"), expected);
  EXPECT_EQ(battle.effects[0].active, 0);
  EXPECT_EQ(battle.effects[1].active, 0);
}

TEST_F(AwakeningTest, EffectTableFullIgnoresFurtherSpawns) {
  for (int i = 0; i < Battle::EffectCount; ++i) battle.SpawnEffect(1);
  // Only the flag is cleared and the old kind 1 stays, so a 0 found here later proves that the
  // first spawn took this record. The second spawn finds no free record and must overwrite
  // nothing.
  battle.effects[7].active = 0;
  battle.SpawnEffect(0);
  battle.SpawnEffect(0);
  EXPECT_EQ(battle.effects[7].kind, 0);
  for (int i = 0; i < Battle::EffectCount; ++i) {
    ASSERT_EQ(battle.effects[i].kind, i == 7 ? 0 : 1) << i;
  }
}

TEST_F(AwakeningTest, BurstFlingsEveryActiveBanditAwayAndAcross) {
  Stand(300.0f, 300.0f);
  // Sideways the push leads away from the hero, but vertically it leads past him: a bandit at y
  // 301 is driven up by -40. Equal coordinates count as left and above.
  struct Case {
    float x, y, push_x, push_y;
  } cases[] = {
      {301.0f, 301.0f, 40.0f, -40.0f},
      {299.0f, 299.0f, -40.0f, 40.0f},
      {300.0f, 300.0f, -40.0f, 40.0f},
  };
  for (int i = 0; i < 3; ++i) {
    battle.bandits[i].active = true;
    battle.bandits[i].x = cases[i].x;
    battle.bandits[i].y = cases[i].y;
  }
  battle.bandits[3].active = false;
  battle.Burst(kit);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(battle.bandits[i].push_x, cases[i].push_x) << i;
    EXPECT_EQ(battle.bandits[i].push_y, cases[i].push_y) << i;
  }
  EXPECT_EQ(battle.bandits[3].push_x, 0.0f);
  EXPECT_EQ(kit.Calls("StartSound"),
            std::vector<std::string>{Line("StartSound", battle.burst_sound, PlayOnce)});
}

// The hover lifts the hero for 89 frames, by 1 on the first (from the ground)
// and by 0.5 on each after; an attack under way at the power-up delays it.
TEST_F(AwakeningTest, HoverLasts89FramesAndWaitsForAnAttackToEnd) {
  for (bool attacking : {false, true}) {
    // Run by hand so that the second case starts from a fresh battle as well.
    SetUp();
    QuietFight();
    // Starts at the power-up itself and skips the fades.
    hero().awakening = 5;
    if (attacking) {
      hero().pose = BattleHero::Attack;
      // The attack's clock of 10 holds the first lift back to frame 10.
      hero().pose_clock = 10;
    }
    std::vector<int> rising;
    for (int frame = 0; frame < 150; ++frame) {
      const float y = hero().y;
      Frame();
      // y grows downwards, so only a smaller y is a lift; other frames are not counted.
      if (hero().y >= y) continue;
      EXPECT_EQ(hero().pose, BattleHero::Hover) << frame;
      EXPECT_EQ(y - hero().y, rising.empty() ? 1.0f : 0.5f) << frame;
      rising.push_back(frame);
    }
    // An assertion, because front and back below need a filled list. With 89 entries spanning
    // first to first + 88, the hover has no gap, and it lifts the hero by 1 + 88 * 0.5 = 45 in
    // all.
    ASSERT_EQ(rising.size(), 89u) << attacking;
    const int first = attacking ? 10 : 0;
    EXPECT_EQ(rising.front(), first);
    EXPECT_EQ(rising.back(), first + 88);
    EXPECT_EQ(hero().damage, 100);
  }
}

}  // namespace
}  // namespace ostravik
