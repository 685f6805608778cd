#include <string>
#include <utility>
#include <vector>

#include "battle_fixture.h"

namespace ostravik {
namespace {

using BanditTest = BattleFixture;

TEST(BanditLoadTest, BossAloneInRecordZeroAndEachRecordDrawsItsThinkingTime) {
  testing::RecordingKit kit;
  SharedState shared;
  Battle battle;
  kit.QueueRandom({5, 20, 0});
  battle.LoadBattle(kit, shared);
  EXPECT_EQ(battle.bandits[0].think_frames, 15);
  EXPECT_EQ(battle.bandits[1].think_frames, 30);
  EXPECT_EQ(battle.bandits[2].think_frames, 10);
  EXPECT_EQ(kit.Count("RandomUpTo"), Battle::BanditCount);

  const Bandit& boss = battle.bandits[0];
  EXPECT_TRUE(boss.active && boss.boss);
  EXPECT_EQ(boss.x, 330.0f);
  EXPECT_EQ(boss.y, 100.0f);
  EXPECT_EQ(boss.hp, 20000);
  EXPECT_EQ(boss.max_hp, 20000);
  EXPECT_EQ(boss.mode, Bandit::ModeSteady);
  for (int i = 1; i < Battle::BanditCount; ++i) {
    ASSERT_FALSE(battle.bandits[i].active || battle.bandits[i].boss) << i;
    ASSERT_EQ(battle.bandits[i].hp, 100) << i;
  }
  EXPECT_NE(battle.bandits[1].cells[0], battle.bandits[2].cells[0]);
  EXPECT_EQ(kit.Image(battle.boss_cells[4])->path, "gra/sanzoku22.png");
  EXPECT_EQ(kit.From("RandomUpTo(20)").at(1), "LoadImageCells(\"gra/sanzoku1.png\",5,5,1,96,96,1)");
}

// Spawns come at fight frames 0, 100, 200, ..., each into the lowest free record.
TEST_F(BanditTest, SpawnsEveryHundredFightFramesIntoTheLowestFreeRecord) {
  battle.battle_started = 2;
  battle.bandits[0].think_clock = -100000;
  std::vector<int> spawn_frames;
  std::vector<int> records;
  for (int frame = 0; frame < 301; ++frame) {
    if (frame == 150) battle.bandits[1].active = false;
    // Mode 3 bandits dropping onto the top platform: they never draw again.
    if (frame % 100 == 0) kit.QueueRandom({0, 3, 1, 0});
    bool was_active[Battle::BanditCount];
    for (int i = 0; i < Battle::BanditCount; ++i) was_active[i] = battle.bandits[i].active;
    Frame();
    for (int i = 0; i < Battle::BanditCount; ++i) {
      if (battle.bandits[i].active && !was_active[i]) {
        spawn_frames.push_back(frame);
        records.push_back(i);
      }
    }
  }
  EXPECT_EQ(spawn_frames, (std::vector<int>{0, 100, 200, 300}));
  EXPECT_EQ(records, (std::vector<int>{1, 2, 1, 3}));
  EXPECT_EQ(kit.Count("RandomUpTo"), 4 * 4);
}

TEST_F(BanditTest, SpawnPlaceAndSpeedFromTheDraws) {
  struct Case {
    int x_draw, y_draw;
    float x, y, vx, vy;
  } cases[] = {
      {0, 0, -20.0f, -10.0f, 10.0f, 0.0f},
      {1, 1, 320.0f, 490.0f, 0.0f, -20.0f},
      {2, 2, 660.0f, 990.0f, -10.0f, -20.0f},
      {3, 0, 1000.0f, -10.0f, -10.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SetUp();
    kit.QueueRandom({7, 3, c.x_draw, c.y_draw});
    battle.SpawnBandit(kit);
    EXPECT_EQ(kit.Calls("RandomUpTo"),
              (std::vector<std::string>{"RandomUpTo(20)", "RandomUpTo(4)", "RandomUpTo(3)",
                                        "RandomUpTo(2)"}));
    const Bandit& bandit = battle.bandits[1];
    EXPECT_TRUE(bandit.active);
    EXPECT_EQ(bandit.think_frames, 17);
    EXPECT_EQ(bandit.mode, 3);
    EXPECT_EQ(bandit.x, c.x);
    EXPECT_EQ(bandit.y, c.y);
    EXPECT_EQ(bandit.vx, c.vx);
    EXPECT_EQ(bandit.vy, c.vy);
  }
}

// A new bandit takes over pose, pushes, facing, bar clock and the rest from the
// record's last occupant; a full table makes a spawn do nothing.
TEST_F(BanditTest, SpawnKeepsTheLastOccupantsPoseAndPushes) {
  Bandit& old = battle.bandits[1];
  old.pose = Bandit::Hurt;
  old.pose_clock = 9;
  old.push_x = 3.0f;
  old.push_y = -2.0f;
  old.facing_right = 1;
  old.bar_clock = 12;
  old.action = 2;
  old.hp = -40;
  old.think_clock = 8;
  kit.QueueRandom({0, 0, 1, 0});
  battle.SpawnBandit(kit);
  EXPECT_EQ(old.pose, Bandit::Hurt);
  EXPECT_EQ(old.pose_clock, 0);
  EXPECT_EQ(old.push_x, 3.0f);
  EXPECT_EQ(old.push_y, -2.0f);
  EXPECT_EQ(old.facing_right, 1);
  EXPECT_EQ(old.bar_clock, 12);
  EXPECT_EQ(old.action, 2);
  EXPECT_EQ(old.hp, 100);
  EXPECT_EQ(old.think_clock, 0);

  for (Bandit& bandit : battle.bandits) bandit.active = true;
  kit.ClearLog();
  battle.SpawnBandit(kit);
  EXPECT_TRUE(kit.Log().empty());
}

TEST_F(BanditTest, BanditSpawnedBelowTheScreenIsRemovedInItsFirstStep) {
  battle.battle_started = 2;
  battle.bandits[0].think_clock = -100000;
  kit.QueueRandom({0, 0, 2, 2});
  Frame();
  ASSERT_TRUE(battle.bandits[1].active);
  ASSERT_EQ(battle.bandits[1].y, 990.0f);
  Frame();
  EXPECT_FALSE(battle.bandits[1].active);
  EXPECT_EQ(battle.battle_finish, 0);
}

// One decision of each mode and action, from a bandit facing left that has
// speeds and pushes of its own.
TEST_F(BanditTest, DecisionsByModeAndAction) {
  struct Case {
    int32_t mode, action;
    bool on_ground;
    float vx, vy, y, push;
    int32_t pose;
  } cases[] = {
      {0, 0, true, 0.0f, 3.0f, 100.0f, 7.0f, Bandit::Free},
      {0, 1, true, -0.5f, 3.0f, 100.0f, 7.0f, Bandit::Free},
      {0, 2, true, 5.0f, 3.0f, 100.0f, 7.0f, Bandit::WindUp},
      {0, 3, true, 5.0f, 3.0f, 100.0f, 7.0f, Bandit::Free},
      {1, 0, true, 5.0f, -12.0f, 96.0f, 7.0f, Bandit::Free},
      {1, 0, false, 5.0f, 3.0f, 96.0f, 7.0f, Bandit::Free},
      {1, 1, true, -3.0f, -2.0f, 100.0f, 7.0f, Bandit::Free},
      {1, 2, true, 0.0f, 3.0f, 100.0f, 7.0f, Bandit::WindUp},
      {1, 3, true, 0.0f, 3.0f, 100.0f, 7.0f, Bandit::WindUp},
      {2, 0, true, 0.0f, 3.0f, 100.0f, 7.0f, Bandit::WindUp},
      {2, 1, true, -3.0f, -2.0f, 100.0f, 7.0f, Bandit::Free},
      {2, 2, true, 0.0f, 3.0f, 100.0f, 7.0f, Bandit::Free},
      {2, 3, true, 0.0f, 3.0f, 100.0f, 7.0f, Bandit::Free},
      {4, 0, true, 0.0f, 0.0f, 100.0f, 0.0f, Bandit::Free},
      {4, 1, true, -2.0f, -2.0f, 98.0f, 0.0f, Bandit::Free},
      {4, 2, true, 5.0f, 3.0f, 100.0f, 0.0f, Bandit::WindUp},
      {4, 3, true, 5.0f, 3.0f, 100.0f, 0.0f, Bandit::Free},
  };
  for (const Case& c : cases) {
    Bandit bandit;
    bandit.mode = c.mode;
    bandit.on_ground = c.on_ground;
    bandit.vx = 5.0f;
    bandit.vy = 3.0f;
    bandit.y = 100.0f;
    bandit.push_x = 7.0f;
    bandit.push_y = 7.0f;
    kit.QueueRandom({c.action});
    battle.ThinkBandit(kit, bandit);
    const std::string name = std::to_string(c.mode) + "/" + std::to_string(c.action);
    EXPECT_EQ(bandit.action, c.action) << name;
    EXPECT_EQ(bandit.vx, c.vx) << name;
    EXPECT_EQ(bandit.vy, c.vy) << name;
    EXPECT_EQ(bandit.y, c.y) << name;
    EXPECT_EQ(bandit.push_x, c.push) << name;
    EXPECT_EQ(bandit.push_y, c.push) << name;
    EXPECT_EQ(bandit.pose, c.pose) << name;
  }
  // Towards the hero is to the right when he stands there.
  Bandit facing_right;
  facing_right.facing_right = 1;
  kit.QueueRandom({1});
  battle.ThinkBandit(kit, facing_right);
  EXPECT_EQ(facing_right.vx, 0.5f);
}

TEST_F(BanditTest, ModeThreeAttacksWithoutDrawing) {
  Bandit bandit;
  bandit.mode = 3;
  bandit.action = 2;
  battle.ThinkBandit(kit, bandit);
  EXPECT_EQ(bandit.pose, Bandit::WindUp);
  EXPECT_EQ(bandit.action, 2);
  EXPECT_EQ(kit.Count("RandomUpTo"), 0);
}

// One motion step: the edge rules stop only what points further out, pushes
// shrink by 1.2 in double precision, and steady bandits drop every push.
TEST_F(BanditTest, MotionStep) {
  struct Case {
    const char* name;
    int32_t mode;
    float x, vx, push_x;
    float x_after, vx_after, push_after;
  } cases[] = {
      {"free", 0, 300.0f, 1.0f, 9.0f, 310.0f, 1.0f, 7.5f},
      {"steady", Bandit::ModeSteady, 300.0f, 1.0f, 9.0f, 301.0f, 1.0f, 0.0f},
      {"right edge outwards", 0, 620.0f, 3.0f, 2.0f, 620.0f, 0.0f, 0.0f},
      {"right edge inwards", 0, 620.0f, -3.0f, -6.0f, 611.0f, -3.0f, -5.0f},
      {"left edge outwards", 0, 20.0f, -3.0f, -2.0f, 20.0f, 0.0f, 0.0f},
      {"coming in from the right", 0, 1000.0f, -10.0f, 0.0f, 990.0f, -10.0f, 0.0f},
      {"coming in from the left", 0, -20.0f, 10.0f, 0.0f, -10.0f, 10.0f, 0.0f},
  };
  for (const Case& c : cases) {
    Bandit bandit;
    bandit.mode = c.mode;
    bandit.x = c.x;
    bandit.y = 100.0f;
    bandit.vx = c.vx;
    bandit.vy = 13.75f;
    bandit.push_x = c.push_x;
    bandit.push_y = 9.0f;
    battle.MoveBandit(kit, bandit);
    EXPECT_EQ(bandit.x, c.x_after) << c.name;
    EXPECT_EQ(bandit.vx, c.vx_after) << c.name;
    EXPECT_EQ(bandit.push_x, c.push_after) << c.name;
    EXPECT_EQ(bandit.vy, 14.0f) << c.name;
    EXPECT_EQ(bandit.y, c.mode == Bandit::ModeSteady ? 113.75f : 122.75f) << c.name;
    EXPECT_EQ(bandit.facing_right, hero().x > c.x_after ? 1 : 0) << c.name;
  }
}

// The strike lands in every frame of the strike pose while the hero is within
// reach, stunning him again, driving him away and lifting the bandit by 7.
TEST_F(BanditTest, StrikeLandsEveryFrameWhileTheHeroIsInReach) {
  QuietFight();
  Stand(300.0f, 400.0f);
  Bandit& bandit = PlaceBandit(1, 320.0f, 400.0f, 0);
  bandit.pose = Bandit::WindUp;
  bandit.pose_clock = 9;
  std::vector<float> lifts;
  for (int frame = 0; frame < 12; ++frame) {
    const float y = bandit.y;
    const float vy = bandit.vy;
    battle.UpdateBandits(kit);
    lifts.push_back(y + (bandit.on_ground ? 0.0f : vy) - bandit.y);
  }
  EXPECT_EQ(hero().rage, 10);
  EXPECT_EQ(kit.Count("StartSound"), 10);
  EXPECT_EQ(hero().pose, BattleHero::Struck);
  EXPECT_TRUE(hero().stunned);
  EXPECT_EQ(hero().vx, -4.0f);
  EXPECT_EQ(hero().vy, -7.0f);
  EXPECT_EQ(bandit.pose, 3);
  for (int frame = 0; frame < 12; ++frame) {
    EXPECT_EQ(lifts[frame], frame < 10 ? 7.0f : 0.0f) << frame;
  }
}

TEST_F(BanditTest, StrikeReachEndsAt96FromTheBladeTip) {
  struct Case {
    float bandit_x;
    float bandit_y;
    int32_t facing_right;
    bool lands;
  } cases[] = {
      {300.0f + 12.0f + 96.0f, 400.0f, 0, true},  // tip 12 in front, facing the hero on its left
      {300.0f + 12.0f + 96.5f, 400.0f, 0, false},
      {300.0f - 12.0f - 96.0f, 400.0f, 1, true},
      {300.0f - 12.0f - 96.5f, 400.0f, 1, false},
      {300.0f + 12.0f, 400.0f - 96.0f, 0, true},  // tip right above or below the hero
      {300.0f + 12.0f, 400.0f + 96.5f, 0, false},
      {300.0f - 12.0f, 400.0f - 96.5f, 1, false},
  };
  for (const Case& c : cases) {
    SetUp();
    QuietFight();
    Stand(300.0f, 400.0f);
    Bandit& bandit = PlaceBandit(1, c.bandit_x, c.bandit_y, 0);
    bandit.pose = Bandit::Strike;
    battle.MoveBandit(kit, bandit);
    EXPECT_EQ(bandit.facing_right, c.facing_right) << c.bandit_x << "," << c.bandit_y;
    EXPECT_EQ(hero().stunned, c.lands) << c.bandit_x << "," << c.bandit_y;
    if (c.lands) {
      EXPECT_EQ(hero().vx, c.facing_right == 1 ? 4.0f : -4.0f) << c.bandit_x << "," << c.bandit_y;
    }
  }
}

// A free bandit decides in the step its think clock reaches think_frames; the
// attack's poses last 10 steps each and the hurt pose 15, and only then does
// the think clock run again.
TEST_F(BanditTest, PosesAndDecisionsComeOnTheirSteps) {
  QuietFight();
  Bandit& bandit = PlaceBandit(1, 600.0f, 100.0f, 3);  // mode 3 attacks at every decision
  bandit.think_clock = 0;
  bandit.think_frames = 12;
  std::vector<std::pair<int, int32_t>> changes;  // (step, pose from then on)
  int32_t pose = bandit.pose;
  for (int step = 1; step <= 70; ++step) {
    // Held in the air, far from the hero, so that only the clocks matter.
    bandit.y = 100.0f;
    bandit.vy = 0;
    battle.UpdateBandits(kit);
    if (bandit.pose != pose) changes.emplace_back(step, bandit.pose);
    pose = bandit.pose;
  }
  EXPECT_EQ(changes, (std::vector<std::pair<int, int32_t>>{{12, Bandit::WindUp},
                                                           {22, Bandit::Strike},
                                                           {32, 3},
                                                           {42, Bandit::Hurt},
                                                           {57, Bandit::Free},
                                                           {69, Bandit::WindUp}}));
}

// A hit shows the bar for the 29 bandit steps that count its clock down from
// 30 to 1; at 0 it is gone.
TEST_F(BanditTest, HitPointBarShowsForTwentyNineStepsAfterAHit) {
  QuietFight();
  Stand(300.0f, 400.0f);
  hero().facing_right = 1;
  Bandit& bandit = PlaceBandit(1, 348.0f, 400.0f, Bandit::ModeSteady);
  battle.HitBandits(kit);
  ASSERT_EQ(bandit.bar_clock, 30);
  int shown = 0;
  for (int step = 0; step < 40; ++step) {
    bandit.y = 400.0f;
    bandit.vy = 0;
    battle.UpdateBandits(kit);
    kit.ClearLog();
    battle.DrawBanditBar(kit, bandit);
    if (!kit.Log().empty()) ++shown;
  }
  EXPECT_EQ(shown, 29);
  EXPECT_LT(bandit.bar_clock, 1);
}

// Only a bandit below 590 has fallen out of the battle.
TEST_F(BanditTest, RemovedOnceBelowDepth590) {
  struct Case {
    float y;
    bool stays;
  } cases[] = {{590.0f, true}, {590.5f, false}};
  for (const Case& c : cases) {
    SetUp();
    QuietFight();
    Bandit& bandit = PlaceBandit(1, 300.0f, c.y, Bandit::ModeSteady);
    battle.UpdateBandits(kit);
    EXPECT_EQ(bandit.active, c.stays) << c.y;
  }
}

// Once the boss has left, its record is the lowest free one: the next spawn
// puts an ordinary bandit there, whose removal ends nothing.
TEST_F(BanditTest, BossRecordTakenByALaterSpawnHoldsAnOrdinaryBandit) {
  QuietFight();
  ASSERT_TRUE(battle.bandits[0].boss);
  kit.QueueRandom({0, 0, 1, 0});
  battle.SpawnBandit(kit);
  Bandit& bandit = battle.bandits[0];
  EXPECT_TRUE(bandit.active);
  EXPECT_FALSE(bandit.boss);
  EXPECT_EQ(bandit.hp, 100);
  bandit.hp = 0;
  battle.UpdateBandits(kit);
  EXPECT_FALSE(bandit.active);
  EXPECT_EQ(battle.battle_finish, 0);
}

TEST_F(BanditTest, BossFatalHitEndsTheFightWhileOthersRemain) {
  QuietFight();
  Stand(282.0f, 400.0f);
  hero().facing_right = 1;
  Bandit& boss = PlaceBandit(0, 330.0f, 400.0f, Bandit::ModeSteady);
  boss.hp = 1;
  PlaceBandit(1, 500.0f, 400.0f, 0);
  Frame(PadButton(3));
  EXPECT_EQ(boss.hp, -1);
  EXPECT_TRUE(boss.active) << "removed one step after the fatal hit";
  EXPECT_EQ(battle.battle_finish, 0);
  Frame();
  EXPECT_FALSE(boss.active);
  EXPECT_EQ(battle.battle_finish, 2);
  EXPECT_TRUE(battle.bandits[1].active);
  const float x = hero().x;
  Frame();
  EXPECT_EQ(hero().x, x + 10.0f) << "the walk-off starts";
}

}  // namespace
}  // namespace ostravik
