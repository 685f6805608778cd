#include <algorithm>
#include <vector>

#include "battle_fixture.h"
#include "scenes/battle/battle_map.h"

namespace ostravik {
namespace {

using HeroTest = BattleFixture;

// One frame standing on the ledge at y 368 with these inputs held.
TEST_F(HeroTest, WalkingAndJumpingOnTheGround) {
  struct Case {
    const char* name;
    PadBits pad;
    std::vector<int> keys;
    int32_t awakening;
    float vx, y, vy;
    int32_t pose, facing_right;
  } cases[] = {
      {"right", PadRight, {}, 0, 4.0f, 366.0f, -3.0f, BattleHero::Walk, 1},
      {"left key", 0, {KeyLeft}, 0, -4.0f, 366.0f, -3.0f, BattleHero::Walk, 0},
      {"right and left", PadRight, {KeyLeft}, 0, -4.0f, 364.0f, -3.0f, BattleHero::Walk, 0},
      {"walk and jump", PadRight | PadButton(4), {}, 0, 4.0f, 356.0f, -9.0f, BattleHero::Jump, 1},
      {"jump key", 0, {KeyZ}, 0, 0.0f, 358.0f, -9.0f, BattleHero::Jump, 1},
      {"awakened right", 0, {KeyRight}, 30, 7.0f, 367.0f, -2.0f, BattleHero::Walk, 1},
      {"awakened jump", PadButton(4), {}, 30, 0.0f, 358.0f, -13.0f, BattleHero::Jump, 1},
      {"nothing held", 0, {}, 0, 0.0f, 368.0f, 0.0f, BattleHero::Stand, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    QuietFight();
    hero().awakening = c.awakening;
    hero().pose = BattleHero::Stand;
    hero().facing_right = 1;
    hero().vx = 3.0f;  // friction clears it before any move
    Frame(c.pad, c.keys);
    EXPECT_EQ(hero().vx, c.vx) << c.name;
    EXPECT_EQ(hero().y, c.y) << c.name;
    EXPECT_EQ(hero().vy, c.vy) << c.name;
    EXPECT_EQ(hero().pose, c.pose) << c.name;
    EXPECT_EQ(hero().facing_right, c.facing_right) << c.name;
  }
}

TEST_F(HeroTest, ControllerBitIsTestedBeforeItsKey) {
  QuietFight();
  Frame(PadRight | PadButton(4));
  EXPECT_FALSE(kit.Contains("IsKeyDown(205)"));
  EXPECT_FALSE(kit.Contains("IsKeyDown(44)"));
  EXPECT_TRUE(kit.Contains("IsKeyDown(203)"));
}

TEST_F(HeroTest, InTheAirTheInputsLeaveTheSpeedAlone) {
  QuietFight();
  hero().x = 200.0f;
  hero().y = 200.0f;
  hero().vx = -4.0f;
  hero().on_ground = false;
  Frame(PadRight | PadButton(4));
  EXPECT_EQ(hero().vx, -4.0f);
  EXPECT_EQ(hero().x, 196.0f);
  EXPECT_EQ(hero().vy, 0.5f);
}

// Walking is refused beyond 620 and 20; a move past an edge clears the speed
// after the step that crosses it.
TEST_F(HeroTest, EdgesStopWalkingOutwards) {
  struct Case {
    float x, vx_before;
    PadBits pad;
    float x_after, vx_after;
  } cases[] = {
      {620.0f, 0.0f, PadRight, 620.0f, 4.0f},  // still allowed at 620
      {620.5f, 0.0f, PadRight, 620.5f, 0.0f},  // refused past it
      {20.0f, 0.0f, PadLeft, 20.0f, -4.0f},
      {19.5f, 0.0f, PadLeft, 19.5f, 0.0f},
      {623.0f, 4.0f, 0, 627.0f, 0.0f},  // the step that carries him to 627
      {17.0f, -4.0f, 0, 13.0f, 0.0f},
      // A strike's speed past an edge: held at 627 and 13, where a walk ends.
      {625.0f, 4.0f, 0, 627.0f, 0.0f},
      {627.0f, 4.0f, 0, 627.0f, 0.0f},
      {15.0f, -4.0f, 0, 13.0f, 0.0f},
      {13.0f, -4.0f, 0, 13.0f, 0.0f},
      {627.0f, -4.0f, 0, 623.0f, -4.0f},  // inwards, a strike still moves him
  };
  for (const Case& c : cases) {
    SetUp();
    QuietFight();
    Stand(c.x, 400.0f);
    hero().vx = c.vx_before;
    hero().stunned = c.pad == 0;  // keep the friction out of the edge steps
    Frame(c.pad);
    EXPECT_EQ(hero().x, c.x_after) << c.x;
    EXPECT_EQ(hero().vx, c.vx_after) << c.x;
  }
}

// A bandit beside the hero at an edge, striking in every frame, drives him
// outwards with each strike; he stays on the ground at the edge, where the
// fight can go on, instead of leaving the ground map and falling for ever.
TEST_F(HeroTest, StrikesAtAnEdgeNeverPushTheHeroOffTheGround) {
  struct Case {
    float x, striker_offset, x_after;
  } cases[] = {{620.0f, -60.0f, 627.0f}, {20.0f, 60.0f, 13.0f}};
  for (const Case& c : cases) {
    SetUp();
    QuietFight();
    Stand(c.x, 400.0f);  // the bottom row
    Bandit& striker = PlaceBandit(1, c.x + c.striker_offset, 400.0f, 0);
    for (int frame = 0; frame < 200; ++frame) {
      striker.x = hero().x + c.striker_offset;
      striker.y = hero().y;
      striker.pose = Bandit::Strike;
      striker.pose_clock = 0;
      Frame();
    }
    EXPECT_EQ(hero().rage, 200) << c.x;
    EXPECT_EQ(hero().x, c.x_after) << c.x;
    EXPECT_EQ(hero().y, 400.0f) << c.x;
    EXPECT_TRUE(hero().on_ground) << c.x;
  }
}

TEST_F(HeroTest, FallSpeedIsCappedAt14) {
  QuietFight();
  hero().x = 200.0f;
  hero().y = -400.0f;
  hero().on_ground = false;
  float fastest = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Frame();
    fastest = std::max(fastest, hero().vy);
  }
  EXPECT_FALSE(hero().on_ground);
  EXPECT_EQ(fastest, 14.0f);
  EXPECT_EQ(hero().vy, 14.0f);
  EXPECT_EQ(hero().pose, BattleHero::Jump);
}

// Falling faster than 4 shows the jump pose, also after a strike, but never
// cuts an attack short.
TEST_F(HeroTest, FastFallShowsTheJumpPoseExceptDuringAnAttack) {
  struct Case {
    int32_t pose;
    bool stunned;
    float vy;
    int32_t pose_after;
  } cases[] = {
      {BattleHero::Struck, true, 4.0f, BattleHero::Jump},
      {BattleHero::Struck, true, 3.5f, BattleHero::Struck},  // 4.0 after gravity: not faster than 4
      {BattleHero::Attack, false, 4.0f, BattleHero::Attack},
  };
  for (const Case& c : cases) {
    SetUp();
    QuietFight();
    hero().x = 200.0f;
    hero().y = 0.0f;
    hero().on_ground = false;
    hero().vy = c.vy;
    hero().pose = c.pose;
    hero().stunned = c.stunned;
    Frame();
    EXPECT_EQ(hero().pose, c.pose_after) << c.pose << " " << c.vy;
  }
}

// A struck hero slides on with the strike's speed, deaf to input, until the
// stun runs out; then the controls answer again.
TEST_F(HeroTest, StunnedHeroKeepsTheStrikeSpeedForTheWholeStun) {
  QuietFight();
  Stand(400.0f, 400.0f);
  hero().stunned = true;
  hero().vx = -4.0f;
  hero().pose = BattleHero::Struck;
  for (int frame = 1; frame <= 40; ++frame) {
    Frame(PadRight | PadButton(4) | PadButton(3));
    ASSERT_EQ(hero().x, 400.0f - 4.0f * static_cast<float>(frame)) << frame;
    ASSERT_EQ(hero().stunned, frame < 40) << frame;
  }
  EXPECT_EQ(hero().stun_clock, 0);
  EXPECT_EQ(hero().pose, BattleHero::Struck);
  EXPECT_EQ(hero().vx, -4.0f);
  Frame(PadRight);
  EXPECT_EQ(hero().vx, 4.0f);
}

// An attack shows 19 frames of hit tests; the cooldown then lets the next one
// start 19 frames after the one that ended it (9 once awakened).
TEST_F(HeroTest, AttackLengthAndCooldown) {
  for (int32_t attack_frames : {20, 10}) {
    SetUp();
    QuietFight();
    hero().attack_frames = attack_frames;
    std::vector<int> attack_frames_seen;
    for (int frame = 0; frame < 80; ++frame) {
      Frame(PadButton(3));
      if (hero().pose == BattleHero::Attack) attack_frames_seen.push_back(frame);
    }
    const int pause = attack_frames - 1;
    std::vector<int> expected;
    for (int start = 0; start < 80; start += 19 + pause) {
      for (int f = start; f < start + 19 && f < 80; ++f) expected.push_back(f);
    }
    EXPECT_EQ(attack_frames_seen, expected) << attack_frames;
  }
}

// Every active bandit within reach of the point 48 in front of the hero is hit
// in every frame of the attack, behind him too.
TEST_F(HeroTest, AttackHitsEveryBanditInReachEveryFrame) {
  QuietFight();
  Stand(300.0f, 400.0f);
  hero().facing_right = 1;
  const float front = 348.0f;
  const float xs[] = {front, front + 96.0f, 252.0f, front + 96.5f};
  for (int i = 0; i < 4; ++i) PlaceBandit(i + 1, xs[i], 400.0f, Bandit::ModeSteady);
  Bandit& sleeping = PlaceBandit(5, front, 400.0f, 0);
  sleeping.active = false;
  kit.ClearLog();
  for (int frame = 0; frame < 19; ++frame) Frame(PadButton(3));
  EXPECT_EQ(hero().pose, BattleHero::Attack);
  EXPECT_EQ(hero().rage, 3 * 19);
  EXPECT_EQ(kit.Count("StartSound"), 3 * 19);
  for (int i = 0; i < 3; ++i) {
    const Bandit& bandit = battle.bandits[i + 1];
    EXPECT_EQ(bandit.hp, 100 - 2 * 19) << i;
    EXPECT_EQ(bandit.bar_clock, 30) << i;
    EXPECT_EQ(bandit.pose, Bandit::Hurt) << i;
    EXPECT_EQ(bandit.push_x, 5.0f) << i;
    EXPECT_EQ(bandit.x, xs[i]) << "steady bandits are not pushed";
  }
  EXPECT_EQ(battle.bandits[4].hp, 100);
  EXPECT_EQ(sleeping.hp, 100);
  Frame(PadButton(3));
  EXPECT_EQ(hero().pose, BattleHero::Stand);
  EXPECT_EQ(hero().rage, 3 * 19);
}

// The attack reaches 96 from the point 48 in front of the hero, the way he
// faces, in every direction: above and below as well as ahead and behind.
TEST_F(HeroTest, AttackReachIsACircleAroundThePointInFront) {
  struct Case {
    const char* name;
    int32_t facing_right;
    float bandit_x, bandit_y;
    bool hit;
  } cases[] = {
      {"ahead, right", 1, 348.0f + 96.0f, 400.0f, true},
      {"above the front, right", 1, 348.0f, 400.0f - 96.0f, true},
      {"too far above, right", 1, 348.0f, 400.0f - 96.5f, false},
      {"too far below, right", 1, 348.0f, 400.0f + 96.5f, false},
      {"ahead, left", 0, 252.0f - 96.0f, 400.0f, true},
      {"too far ahead, left", 0, 252.0f - 96.5f, 400.0f, false},
      {"behind, out of reach, left", 0, 348.0f + 96.0f, 400.0f, false},
      {"below the front, left", 0, 252.0f, 400.0f + 96.0f, true},
      {"too far below, left", 0, 252.0f, 400.0f + 96.5f, false},
  };
  for (const Case& c : cases) {
    SetUp();
    QuietFight();
    Stand(300.0f, 400.0f);
    hero().facing_right = c.facing_right;
    const Bandit& bandit = PlaceBandit(1, c.bandit_x, c.bandit_y, Bandit::ModeSteady);
    battle.HitBandits(kit);
    EXPECT_EQ(bandit.hp, c.hit ? 98 : 100) << c.name;
  }
}

// Row trunc((y - 16) / 32) + 2 and column trunc(x / 32) index the flat table:
// a column outside 0 to 19 reads on into the row after or before, and only an
// index outside the 300 entries is no ground.
TEST(GroundTest, ReadsTheCellUnderTheFeet) {
  struct Case {
    const char* kind;
    float x, y;
    bool ground;
  } cases[] = {
      {"row 13, column 1", 44.0f, 368.0f, true},
      {"row 12", 44.0f, 367.9f, false},
      {"row 14 is ground all along", 200.0f, 400.0f, true},
      {"row 6, columns 8 to 11", 256.0f, 144.0f, true},
      {"row 6, column 7", 255.9f, 144.0f, false},
      {"row 6, column 11", 383.9f, 175.9f, true},
      {"row 6, column 12", 384.0f, 144.0f, false},
      {"row 9, column 2", 64.0f, 240.0f, true},
      {"row 9, column 5", 160.0f, 240.0f, false},
      {"row 9, column 15", 500.0f, 271.0f, true},
      // Left of the screen.
      {"x -10 truncates to column 0", -10.0f, 400.0f, true},
      {"x -10 of row 13 is its column 0, not row 12's column 19", -10.0f, 368.0f, true},
      {"column -1 of row 14 reads row 13, column 19", -40.0f, 400.0f, true},
      {"column -1 of row 13 reads row 12, column 19", -40.0f, 368.0f, false},
      {"column -4 of row 14 reads row 13, column 16", -130.0f, 400.0f, false},
      {"column -1 of row 0 lies before the table", -40.0f, -60.0f, false},
      {"far left", -1e30f, 400.0f, false},
      // Past column 19 on a platform row.
      {"column 20 of row 13 reads row 14, column 0", 640.0f, 368.0f, true},
      {"column 20 of row 12 reads row 13, column 0", 640.0f, 340.0f, true},
      {"column 21 of row 12 reads row 13, column 1", 700.0f, 340.0f, true},
      {"column 20 of row 11 reads row 12, column 0", 640.0f, 310.0f, false},
      {"column 20 of row 9 reads row 10, column 0", 640.0f, 240.0f, false},
      {"column 20 of row 6 reads row 7, column 0", 660.0f, 144.0f, false},
      {"column 28 of row 5 reads row 6, column 8", 900.0f, 112.0f, true},
      // Past the table on the bottom row.
      {"column 20 of row 14", 640.0f, 400.0f, false},
      {"column 31 of row 14", 1000.0f, 400.0f, false},
      {"far right", 1e30f, 400.0f, false},
      // Above the screen.
      {"y -20 is still row 1", 330.0f, -20.0f, false},
      {"y -20 is row 1, whose column 108 reads row 6, column 8", 3460.0f, -20.0f, true},
      {"row -1", 330.0f, -100.0f, false},
      {"column 21 of row -1 reads row 0, column 1", 700.0f, -100.0f, false},
      {"flung high", 330.0f, -1000.0f, false},
      // Below it.
      {"row 15", 330.0f, 460.0f, false},
      {"column -1 of row 15 reads row 14, column 19", -40.0f, 460.0f, true},
      {"row 16", 330.0f, 490.0f, false},
      {"row 32", 330.0f, 990.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GroundAt(c.x, c.y), c.ground) << c.kind << " (" << c.x << ", " << c.y << ")";
  }
}

}  // namespace
}  // namespace ostravik
