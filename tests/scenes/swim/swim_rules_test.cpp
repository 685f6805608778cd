/*
 * Checks the rules of the swimming stage: how input enters a command sequence, what completing or
 * missing it does to the hero's speed, and when splashes, music and the goal take effect. Tests
 * put the stage in a chosen state, run UpdateSwimStage through the fixture's Update and compare
 * fields or logged calls. One update does several things in a fixed order, so many expected values
 * already include that same frame's countdown or drag. Command sequences come from the generator
 * in SharedState and splashes from the kit's, so the two can be controlled separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenes/swim/splash.h"
#include "swim_fixture.h"

namespace ostravik {
namespace {

using testing::InputFrame;

TEST_F(SwimTest, LoadNamesItsFilesAndPlacesTheHero) {
  EXPECT_EQ(kit.LoadedPaths(),
            (std::vector<std::string>{"gra/kadori3.png", "gra/FG_sea.png", "gra/荒野bk_s.png",
                                      "gra/BG_sky.png", "gra/commands.png", "gra/cmdirero.png",
                                      "gra/correct.png", "gra/miss.png", "gra/splash.png",
                                      "sound/run.mp3"}));
  EXPECT_TRUE(kit.Contains("LoadImageCells(\"gra/kadori3.png\",3,3,1,96,96,0)"));
  EXPECT_TRUE(kit.Contains("LoadImageCells(\"gra/commands.png\",10,10,1,24,24,0)"));
  EXPECT_EQ(kit.Count("SetColorKey"), 0);  // the pictures keep the key in force before the load
  EXPECT_EQ(stage.sea_width, 800);
  EXPECT_EQ(stage.far_width, 700);
  EXPECT_EQ(stage.hero.x, 0.0f);
  EXPECT_EQ(stage.hero.y, 340.0f);
  EXPECT_EQ(stage.hero.offset_y, 64.0f);
  EXPECT_EQ(stage.hero.drag, 1.002f);
  EXPECT_EQ(stage.hero.anim_count, 1);
  EXPECT_EQ(stage.hero.cell_counts[0], 3);
  // The last of the 20 records stands for the pool: the load step prepares them up front, with the
  // pivot at half the 32-pixel picture.
  EXPECT_EQ(stage.splashes[19].pivot_x, 16.0f);
  EXPECT_EQ(stage.splashes[19].drag, 1.1f);
}

TEST_F(SwimTest, FirstSequenceIsTheSameInEveryRun) {
  // The first three values of the unseeded generator are 16838, 5758 and 10113.
  const std::vector<int32_t> first(stage.sequence, stage.sequence + 4);
  // The commands match value % 6 + 4: 16838 leaves 2 and gives slot 6, 5758 leaves 4 and gives 8,
  // 10113 leaves 3 and gives 7. The -1 marks the end of the sequence.
  EXPECT_EQ(first, (std::vector<int32_t>{6, 8, 7, -1}));
  EXPECT_EQ(stage.seq_len, 3);
  EXPECT_EQ(stage.frames_per_command, 34);
  // Three commands at 34 frames each.
  EXPECT_EQ(stage.seq_timer, 102);

  // Another run, with the kit's own generator elsewhere, draws the same.
  testing::RecordingKit other_kit;
  other_kit.SeedRandom(12345);
  SharedState other_shared;
  SwimStage other;
  other.LoadSwimStage(other_kit, other_shared);
  EXPECT_EQ(std::vector<int32_t>(other.sequence, other.sequence + 4), first);
}

TEST_F(SwimTest, FirstUpdateBurstsFiveSplashesThenNoneUntilASequenceIsDone) {
  // These six values feed the first splash, in the order of the limits listed below.
  kit.QueueRandom({2, 7, 30, 40, 50, 5});
  Update();
  std::vector<std::string> burst;
  for (int i = 0; i < 5; ++i) {
    for (int n : {6, 10, 100, 100, 100, 20})
      burst.push_back("RandomUpTo(" + std::to_string(n) + ")");
  }
  EXPECT_EQ(kit.Calls("RandomUpTo"), burst);

  // Spawned from (0, 340) and stepped once in the same update.
  const Particle& first = stage.splashes[0];
  EXPECT_TRUE(first.active);
  EXPECT_EQ(first.age, 1);
  EXPECT_EQ(first.alpha, 255.0f);
  EXPECT_EQ(first.lifetime, 25.0f);
  // The expected values are written as the same float sums the stage makes, because EXPECT_EQ
  // compares floats exactly. The third value, 30, gives a sideways speed of -0.2, and the fourth,
  // 40, an upward speed of -1.4.
  EXPECT_EQ(first.x, 30.0f / 100.0f - 0.5f);
  EXPECT_EQ(first.y, 340.0f + (-1.0f - 40.0f / 100.0f));
  EXPECT_EQ(first.angle, 2.0f + (7.0f / 100.0f - 0.05f));
  EXPECT_EQ(first.scale, 0.1f + 0.03f);
  EXPECT_TRUE(stage.splashes[4].active);
  EXPECT_FALSE(stage.splashes[5].active);

  // Without input the first sequence times out and brakes: no speed, no splash.
  for (int i = 0; i < 200; ++i) Update();
  // Still the 30 draws of the first burst, so no later update spawned a splash.
  EXPECT_EQ(kit.Count("RandomUpTo"), 30);
  EXPECT_EQ(stage.hero.speed, 0.0f);
}

// After its first step a splash slows by the drag of 1.1 and falls by the
// gravity of 0.1 that the load step gave every record.
TEST_F(SwimTest, SplashesSlowByTheirDragAndFallByGravity) {
  kit.QueueRandom({2, 7, 30, 40, 50, 5});
  Update();
  const Particle& splash = stage.splashes[0];
  const float x1 = splash.x;
  const float y1 = splash.y;
  const float vx0 = 30.0f / 100.0f - 0.5f;
  const float vy0 = -1.0f - 40.0f / 100.0f;
  // A step moves the splash by its old speed, then divides the speed by the drag, then adds
  // gravity. Here vy goes from -1.4 to about -1.17, and the next step moves by that.
  ASSERT_EQ(splash.vx, vx0 / 1.1f);
  ASSERT_EQ(splash.vy, vy0 / 1.1f + 0.1f);
  Update();
  EXPECT_EQ(splash.x, x1 + vx0 / 1.1f);
  EXPECT_EQ(splash.y, y1 + (vy0 / 1.1f + 0.1f));
  EXPECT_EQ(splash.vx, vx0 / 1.1f / 1.1f);
  EXPECT_EQ(splash.vy, (vy0 / 1.1f + 0.1f) / 1.1f + 0.1f);
}

// The camera eases a tenth of the way towards 100 behind the hero as he was
// before this update's step moves him on.
TEST_F(SwimTest, CameraFollowsTheHeroFromWhereHeWasBeforeHeMoves) {
  struct Case {
    float hero_x, speed, camera_x;
    int32_t lag;
    // From camera 0 the target is 1000 - 100 = 900, and a tenth of the way is 90; had the hero
    // moved first it would be 91. The lag of 16 pulls the target back to 884, so from 500 the
    // camera moves 38.4.
    float camera_after;
  } cases[] = {
      {1000.0f, 10.0f, 0.0f, 0, 90.0f},
      {1000.0f, 10.0f, 500.0f, 16, 538.4f},
  };
  for (const Case& c : cases) {
    Fresh();
    stage.hero.x = c.hero_x;
    stage.hero.speed = c.speed;
    stage.camera.x = c.camera_x;
    stage.camera_lag = c.lag;
    Update();
    EXPECT_EQ(stage.camera.x, c.camera_after) << c.camera_x;
    EXPECT_EQ(stage.hero.x, c.hero_x + c.speed) << c.camera_x;
  }
}

TEST_F(SwimTest, InputEntersCommandsOnNewPressesOnly) {
  struct Case {
    const char* name;
    std::initializer_list<int> sequence;
    std::vector<InputFrame> frames;
    int32_t seq_pos;
    // Slot 4 is entered by 0x100 or 0x400 and slot 5 by 0x200 or 0x800; the hat gives 6 for up, 7
    // for down, 8 for left and 9 for right. A diagonal counts as letting go, while a second button
    // of a pair already held is no new press. When a correct and a wrong press come together, the
    // correct one counts.
    int32_t miss_timer;
  } cases[] = {
      {"held button enters one", {4, 4, 4}, {Pad(0x100), Pad(0x100), Pad(0x100)}, 1, 0},
      {"released and pressed again", {4, 4, 4}, {Pad(0x100), Pad(0), Pad(0x100)}, 2, 0},
      {"held hat enters one", {6, 6, 6}, {Hat(0), Hat(0), Hat(0)}, 1, 0},
      {"up, up-right, up enters two", {6, 6, 6}, {Hat(0), Hat(4500), Hat(0)}, 2, 0},
      {"hat moved between straight directions", {6, 9, 7}, {Hat(0), Hat(9000), Hat(18000)}, 3, 0},
      {"left is slot 8", {8, 8, 8}, {Hat(27000)}, 1, 0},
      {"either button of a pair",
       {4, 4, 5, 5},
       {Pad(0x400), Pad(0), Pad(0x100), Pad(0), Pad(0x800), Pad(0), Pad(0x200)},
       4,
       0},
      {"other button of a held pair enters nothing", {4, 4, 4}, {Pad(0x100), Pad(0x500)}, 1, 0},
      {"other button of held slot 5", {5, 5, 5}, {Pad(0x800), Pad(0xA00)}, 1, 0},
      {"correct and wrong in one frame", {4, 4, 4}, {Pad(0x110)}, 1, 0},
      {"button 1 is wrong", {4, 4, 4}, {Pad(0x10)}, 0, 59},
      {"button 2 is wrong", {4, 4, 4}, {Pad(0x20)}, 0, 59},
      {"button 3 is wrong", {4, 4, 4}, {Pad(0x40)}, 0, 59},
      {"button 4 is wrong", {4, 4, 4}, {Pad(0x80)}, 0, 59},
      {"another command is wrong", {4, 4, 4}, {Hat(0)}, 0, 59},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    SetSequence(c.sequence);
    for (const InputFrame& input : c.frames) Update(input);
    EXPECT_EQ(stage.seq_pos, c.seq_pos);
    // A miss sets the timer to 60 and the same update counts it down, hence 59.
    EXPECT_EQ(stage.miss_timer, c.miss_timer);
    if (c.miss_timer > 0) {
      EXPECT_EQ(stage.seq_len, 3);
      // The replacement sequence also loses its first frame at once, from 102 to 101.
      EXPECT_EQ(stage.seq_timer, 101);
      EXPECT_EQ(stage.hero.drag, 1.03f);
    }
  }
}

TEST_F(SwimTest, CompletionPaysByLengthAndLengthensUpToNine) {
  struct Figures {
    int32_t frames_per_command, seq_timer, bonus;
  };
  // A sequence allows 40 - 2 * length frames per command, and the timer is that times the length:
  // 5 commands get 30 each, 150 in all. The bonus is the length plus 5.
  const Figures by_length[10] = {{},
                                 {},
                                 {},
                                 {34, 102, 8},
                                 {32, 128, 9},
                                 {30, 150, 10},
                                 {28, 168, 11},
                                 {26, 182, 12},
                                 {24, 192, 13},
                                 {22, 198, 14}};
  for (int32_t length = 3; length <= 9; ++length) {
    SCOPED_TRACE(length);
    Fresh();
    stage.seq_len = length;
    stage.NewSequence(shared.std_random, length);
    EXPECT_EQ(stage.frames_per_command, by_length[length].frames_per_command);
    EXPECT_EQ(stage.seq_timer, by_length[length].seq_timer);
    // Completion is noticed at the start of an update, not when the last command goes in, so the
    // test sets up the state in between.
    stage.seq_pos = length;  // every command entered on an earlier update

    Update();
    const int32_t next = std::min(length + 1, 9);
    // The hero starts at rest, so his speed is the bonus alone, already slowed by one step of
    // drag.
    EXPECT_EQ(stage.hero.speed, static_cast<float>(by_length[length].bonus) / 1.003f);
    EXPECT_EQ(stage.seq_len, next);
    // The next sequence is in place at once, one frame off its timer, while the success display
    // has 19 of its 20 frames left.
    EXPECT_EQ(stage.seq_pos, 0);
    EXPECT_EQ(stage.frames_per_command, by_length[next].frames_per_command);
    EXPECT_EQ(stage.seq_timer, by_length[next].seq_timer - 1);
    EXPECT_EQ(stage.correct_timer, 19);
    for (int32_t i = 0; i < next; ++i) {
      EXPECT_TRUE(stage.sequence[i] >= 4 && stage.sequence[i] <= 9) << stage.sequence[i];
    }
    // At the longest length the end mark sits at index 9, so the array needs a tenth place.
    EXPECT_EQ(stage.sequence[next], -1);
  }
}

TEST_F(SwimTest, APlayerWhoNeverMissesCrossesTheSeaWithinAMinute) {
  // In slot order from 4 to 9, so that command - 4 picks the input that enters it.
  const InputFrame inputs[] = {Pad(0x100), Pad(0x200), Hat(0), Hat(18000), Hat(27000), Hat(9000)};
  int misses = 0;
  int frames = 0;
  bool finished = false;
  for (; frames < 3600 && !finished; ++frames) {
    // Every other frame the controller is let go, so each command is a new press.
    const int32_t command = stage.sequence[stage.seq_pos];
    // After the last command the position rests on the -1 mark until the next update, and there is
    // nothing to press.
    const bool press = frames % 2 == 0 && command != -1;
    finished = Update(press ? inputs[command - 4] : InputFrame{});
    // The miss timer passes 59 once per miss, on the update that sets it, so each miss is counted
    // once.
    if (stage.miss_timer == 59) ++misses;
  }
  EXPECT_TRUE(finished);
  EXPECT_EQ(misses, 0);
  // Makes sure the stage ended with the hero at the goal.
  EXPECT_GE(stage.hero.x, 25000.0f);
}

TEST_F(SwimTest, DisplaysIgnoreInputAndHoldTheTimer) {
  struct Case {
    int32_t correct_timer, miss_timer;
    float drag;
  } cases[] = {{20, 0, 1.003f}, {0, 60, 1.03f}};
  for (const Case& c : cases) {
    Fresh();
    SetSequence({4, 4, 4});
    stage.correct_timer = c.correct_timer;
    stage.miss_timer = c.miss_timer;
    // The press holds both a correct and a wrong button; neither is taken while a display is up,
    // and the sequence keeps its full 102 frames.
    Update(Pad(0x110));
    EXPECT_EQ(stage.seq_pos, 0);
    EXPECT_EQ(stage.seq_timer, 102);
    // The success display keeps the ordinary drag, while the miss display brakes with 1.03.
    EXPECT_EQ(stage.hero.drag, c.drag);
    EXPECT_EQ(stage.correct_timer + stage.miss_timer, c.correct_timer + c.miss_timer - 1);
  }
}

TEST_F(SwimTest, SequenceTimerEdges) {
  // The last command entered as the timer reaches 0 still completes.
  SetSequence({4, 4, 4});
  stage.seq_pos = 2;
  stage.seq_timer = 1;
  Update(Pad(0x100));
  EXPECT_EQ(stage.seq_pos, 3);
  EXPECT_EQ(stage.seq_timer, 0);
  // This update finds the sequence complete and the timer at 0 together, and completion wins.
  Update();
  EXPECT_EQ(stage.correct_timer, 19);
  EXPECT_EQ(stage.miss_timer, 0);
  EXPECT_EQ(stage.seq_len, 4);

  // A command entered when the timer begins at 0 is taken, then the time-out replaces it.
  Fresh();
  SetSequence({4, 4, 4});
  stage.seq_timer = 0;
  Update(Pad(0x100));
  EXPECT_EQ(stage.miss_timer, 59);
  // The position is 0 and not 1 because the new sequence wiped out the command just taken.
  EXPECT_EQ(stage.seq_pos, 0);
  EXPECT_EQ(stage.seq_timer, 101);

  // Untouched, the first sequence runs out on the 103rd update.
  Fresh();
  for (int i = 0; i < 102; ++i) Update();
  EXPECT_EQ(stage.miss_timer, 0);
  EXPECT_EQ(stage.seq_timer, 0);
  Update();
  EXPECT_EQ(stage.miss_timer, 59);
}

TEST(SplashPeriodTest, FollowsTheSpeedAndNeverComesRoundWhenTooSlow) {
  const float threshold = 25.0f * std::ldexp(1.0f, -30);  // 50 / 2^31
  struct Case {
    // The period is 50 / speed rounded up: 8 gives 6.25, so 7, and 49.9 gives just over 1, so 2. A
    // result of 2^31 or more does not fit in int32_t and becomes 0, meaning no period; the
    // threshold gives exactly 2^31, and the next float above it still fits.
    float speed;
    int32_t period;
  } cases[] = {{1000.0f, 1}, {50.0f, 1},  {49.9f, 2},  {8.0f, 7},     {1.0f, 50},
               {0.0f, 0},    {1e-30f, 0}, {1e-45f, 0}, {threshold, 0}};
  for (const Case& c : cases) EXPECT_EQ(SplashPeriod(c.speed), c.period) << c.speed;
  EXPECT_GT(SplashPeriod(std::nextafter(threshold, 1.0f)), 2147483000);
}

TEST_F(SwimTest, BurstsComeOnTheirPeriodAndThePoolLimitsThem) {
  struct Case {
    float speed;
    int32_t frame;
    // At speed 8 the period is 7, so frame 14 bursts and 15 does not. Frame 0 bursts even without
    // a period. Speed 50 bursts on frame 7 only because the period is taken before the drag;
    // slowed first, it would have a period of 2.
    int spawned;
  } cases[] = {{50.0f, 7, 5}, {8.0f, 14, 5}, {8.0f, 15, 0}, {1e-30f, 0, 5}, {1e-30f, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Fresh();
    kit.ClearLog();
    stage.hero.speed = c.speed;
    stage.frame = c.frame;
    Update();
    EXPECT_EQ(kit.Count("RandomUpTo"), 6 * c.spawned);
  }

  Fresh();
  kit.ClearLog();
  stage.hero.speed = 1000.0f;
  stage.frame = 1;
  // Six bursts ask for 30 splashes, but the pool holds 20 and none frees up in that time. A splash
  // that finds no place draws no random values.
  for (int i = 0; i < 6; ++i) Update();
  EXPECT_EQ(kit.Count("RandomUpTo"), 6 * 20);
}

TEST_F(SwimTest, GoalTakesNoInputKeepsASlowSpeedAndEndsAfterAHundredUpdates) {
  struct Case {
    float speed, after_one;
  } cases[] = {{20.0f, 20.0f / 1.02f}, {15.0f, 15.0f / 1.02f}, {14.9f, 14.9f}};
  for (const Case& c : cases) {
    Fresh();
    stage.hero.x = 25000.0f;
    stage.hero.speed = c.speed;
    stage.frame = 40;
    kit.ClearLog();
    // Before the goal this button would be a miss; here the pad is not even read.
    EXPECT_FALSE(Update(Pad(0x10)));
    EXPECT_TRUE(stage.goal_reached);
    EXPECT_EQ(stage.goal_frame, 40);
    EXPECT_EQ(stage.hero.speed, c.after_one);
    EXPECT_EQ(stage.miss_timer, 0);
    EXPECT_EQ(kit.Count("ReadPadButtons"), 0);
  }

  // The last case, below 15, runs on to the end unchanged.
  int updates = 1;
  while (!Update()) ++updates;
  // The count covers the updates that returned false, including the one in the loop above; the
  // 101st ends the stage.
  EXPECT_EQ(updates, 100);
  EXPECT_EQ(stage.hero.speed, 14.9f);
  // The lag grows by 8 on each update from the goal on, the last one included.
  EXPECT_EQ(stage.camera_lag, 8 * 101);
  EXPECT_EQ(kit.Log().back(), "HaltSound(" + std::to_string(stage.swim_music) + ")");
}

// The goal ends the commands, not the splashes: they still burst on the
// period of the hero's speed.
TEST_F(SwimTest, SplashesBurstOnAfterTheGoal) {
  stage.hero.x = 25000.0f;
  stage.hero.speed = 20.0f;  // a burst every 3 frames
  // 50 / 20 = 2.5 rounds up to a period of 3, and 42 is a multiple of it.
  stage.frame = 42;
  kit.ClearLog();
  Update();
  ASSERT_TRUE(stage.goal_reached);
  EXPECT_EQ(kit.Count("RandomUpTo"), 6 * 5);
  EXPECT_TRUE(stage.splashes[4].active);
}

TEST_F(SwimTest, MusicStartsWhenSilentAndHaltsAtTheLastFrame) {
  struct Case {
    bool playing;
    int32_t time_left;
    int starts, halts;
  } cases[] = {{false, 500, 1, 0}, {true, 500, 0, 0}, {false, 1, 1, 1}, {true, 1, 0, 1}};
  for (const Case& c : cases) {
    Fresh();
    kit.SetSoundPlaying(stage.swim_music, c.playing);
    kit.ClearLog();
    shared.time_left = c.time_left;
    Update();
    EXPECT_EQ(kit.Count("StartSound"), c.starts);
    EXPECT_EQ(kit.Count("HaltSound"), c.halts);
    if (c.starts == 1) {
      EXPECT_TRUE(kit.Contains("StartSound(" + std::to_string(stage.swim_music) + ",1,1)"));
    }
  }
}

}  // namespace
}  // namespace ostravik
