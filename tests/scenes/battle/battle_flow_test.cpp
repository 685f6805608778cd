/*
 * Drives whole frames through the battle and checks its course: loading, the wait at the
 * explanation, the start of the fight, the gauge clock, the sounds halted near time-out and the
 * walk-off. Progress is read from battle_started, fight_frames, gauge_clock and battle_finish,
 * sounds from the kit's log. Each frame runs the update first and then lowers time_left, so a test
 * sets the value the update is to see.
 */
#include <string>
#include <vector>

#include "battle_fixture.h"

namespace ostravik {
namespace {

using FlowTest = BattleFixture;

// Works without the fixture, whose SetUp clears the log that is examined here.
TEST(BattleLoadTest, LoadsEverythingInOrderUnderTheGreenKey) {
  testing::RecordingKit kit;
  SharedState shared;
  Battle battle;
  battle.LoadBattle(kit, shared);

  std::vector<std::string> expected = {"gra/block.png", "gra/tree.png", "gra/treeback.png",
                                       "gra/bar.bmp", "gra/kadori4.png"};
  // The same sheet is loaded once for each bandit slot, so a change of BanditCount changes this
  // list too.
  expected.insert(expected.end(), Battle::BanditCount, "gra/sanzoku1.png");
  expected.insert(expected.end(), {"gra/sanzoku22.png", "gra/hunnubar.png", "gra/gekido.png",
                                   "gra/black.png", "gra/kakusei.gif", "gra/kakusei2.gif",
                                   "gra/explainbattle.png", "sound/hit01.mp3", "sound/fight.mp3",
                                   "sound/awakening.mp3", "sound/burst3.mp3"});
  EXPECT_EQ(kit.LoadedPaths(), expected);
  // The key has to be set before the first load; the images checked below must all carry it.
  EXPECT_EQ(kit.Log().front(), "SetColorKey(0,255,0)");
  for (const char* path : {"gra/block.png", "gra/kadori4.png", "gra/kakusei2.gif"}) {
    EXPECT_EQ(kit.Image(kit.HandleOf(path))->key, PackColor(0, 255, 0)) << path;
  }
  EXPECT_EQ(kit.Log().back(),
            "SetSoundVolume(192," + std::to_string(kit.SoundOf("sound/hit01.mp3")) + ")");
  EXPECT_TRUE(kit.Contains("LoadImageCells(\"gra/kadori4.png\",8,8,1,96,96,1)"));
  EXPECT_TRUE(kit.Contains("LoadImageCells(\"gra/hunnubar.png\",30,5,6,150,30,1)"));
  // The cells of one sheet have consecutive handles, counted from the one the kit gives for its
  // path.
  EXPECT_EQ(battle.battle_hero.cells[7], kit.HandleOf("gra/kadori4.png") + 7);
}

TEST_F(FlowTest, NothingMovesWhileTheExplanationShows) {
  for (int frame = 0; frame < 30; ++frame) EXPECT_FALSE(Frame());
  EXPECT_EQ(battle.battle_started, 0);
  EXPECT_EQ(battle.fight_frames, 0);
  EXPECT_EQ(battle.gauge_clock, 0);
  EXPECT_EQ(hero().y, 200.0f);
  EXPECT_EQ(battle.bandits[0].y, 100.0f);
  EXPECT_EQ(kit.Count("StartSound"), 0);
  // SetUp cleared the log after loading, so a load counted here would come from one of the frames.
  EXPECT_EQ(kit.Count("LoadImageCells"), 0);
}

// Button 3 (or X) starts the fight and, being the attack button, makes the
// hero attack in the same frame.
TEST_F(FlowTest, StartPressStartsFightAndAttackAtOnce) {
  struct Case {
    PadBits pad;
    std::vector<int> keys;
  };
  for (const Case& c : {Case{PadButton(3), {}}, Case{0, {KeyX}}}) {
    SetUp();
    Frame(c.pad, c.keys);
    const std::string fight = std::to_string(battle.fight_music);
    // Three halts come first, beginning with the hit sound, which makes entry 3 the start of the
    // music.
    EXPECT_EQ(kit.From("HaltSound(" + std::to_string(battle.hit_sound) + ")").at(3),
              "StartSound(" + fight + ",3,1)");
    EXPECT_EQ(battle.battle_started, 1);
    EXPECT_EQ(battle.fight_frames, 1);
    // The clock stands at 0 until the fight runs; its first frame sets it to 30.
    EXPECT_EQ(battle.gauge_clock, 30);
    EXPECT_EQ(hero().pose, BattleHero::Attack);
    EXPECT_TRUE(battle.bandits[1].active) << "the first fight frame spawns a bandit";
  }
}

TEST_F(FlowTest, OneFrameStartPressRestartsTheMusicEveryFrameUntilPressedAgain) {
  const std::string start_music = "StartSound(" + std::to_string(battle.fight_music) + ",3,1)";
  Frame(PadButton(3));
  for (int frame = 0; frame < 5; ++frame) {
    kit.ClearLog();
    Frame();
    EXPECT_EQ(kit.Count("HaltSound"), 3);
    EXPECT_TRUE(kit.Contains(start_music));
  }
  kit.ClearLog();
  Frame(0, {KeyX});
  EXPECT_EQ(battle.battle_started, 2);
  EXPECT_FALSE(kit.Contains(start_music));
}

TEST_F(FlowTest, GaugeClockCountsThirtyDownToOneFromTheFirstFightFrame) {
  QuietFight();
  std::vector<int32_t> seen;
  // 61 frames take in two full rounds and the start of a third: frames 0, 30 and 60 show 30,
  // frames 29 and 59 show 1, and 0 is never seen.
  for (int frame = 0; frame < 61; ++frame) {
    Frame();
    seen.push_back(battle.gauge_clock);
  }
  std::vector<int32_t> expected;
  for (int frame = 0; frame < 61; ++frame) expected.push_back(30 - frame % 30);
  EXPECT_EQ(seen, expected);
}

TEST_F(FlowTest, LastFrameBeforeTimeOutHaltsAllButTheBurst) {
  // The update sees 1 here, as the countdown follows it. The fight has not been started, so the
  // halting does not depend on it.
  shared.time_left = 1;
  Frame();
  std::vector<std::string> expected;
  for (SoundHandle sound : {battle.hit_sound, battle.fight_music, battle.awakening_music}) {
    expected.push_back("HaltSound(" + std::to_string(sound) + ")");
  }
  EXPECT_EQ(kit.Calls("HaltSound"), expected);
}

// The boss falls while the hero is in the air: the fight goes on until he
// lands, then he walks off 10 a frame, alone, and the scene ends at 700.
TEST_F(FlowTest, WalkOffWaitsForGroundThenEndsPastTheRightEdge) {
  QuietFight();
  hero().x = 600.0f;
  hero().y = 300.0f;
  hero().on_ground = false;
  // A witness: active, yet he must stay where he is once the walk-off begins.
  Bandit& left_behind = PlaceBandit(3, 300.0f, 100.0f, 0);
  battle.battle_finish = 2;
  int airborne = 0;
  while (!hero().on_ground) {
    ASSERT_FALSE(Frame());
    // Bounds the loop, so a hero who never lands fails the test instead of hanging it.
    ASSERT_LT(++airborne, 100);
  }
  // Frames in the air still count as fight frames; the count then stands still during the
  // walk-off.
  EXPECT_EQ(battle.fight_frames, 1 + airborne);
  const float bandit_y = left_behind.y;
  ASSERT_EQ(hero().x, 600.0f);
  int walked = 0;
  bool finished = false;
  while (!finished) {
    // Cleared in each pass, so the three halts counted at the end belong to the last frame alone.
    kit.ClearLog();
    // Left is held to show that the walk-off ignores input.
    finished = Frame(PadLeft);
    ++walked;
    EXPECT_EQ(hero().pose, BattleHero::Stand);
    ASSERT_LT(walked, 20);
  }
  // From 600 to 700 at 10 a frame; battle_finish goes up by one in each of these frames, from 2 to
  // 12.
  EXPECT_EQ(walked, 10);
  EXPECT_EQ(hero().x, 700.0f);
  EXPECT_EQ(battle.battle_finish, 2 + walked);
  EXPECT_EQ(left_behind.y, bandit_y);
  EXPECT_EQ(battle.fight_frames, 1 + airborne);
  EXPECT_EQ(kit.Count("HaltSound"), 3);
}

}  // namespace
}  // namespace ostravik
