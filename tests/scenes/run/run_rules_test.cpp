/*
 * Pins down the rules of the running stage: loading, speed, goal, camera, music, dust and the
 * state hash. The tests write the stage's fields directly, step it with Update, then compare
 * fields or logged kit calls. Many expected floats are built with the same single-precision
 * operations in the same order as the stage, so they are compared exactly and reordering the
 * arithmetic can break them. Within one update the goal test comes before the pad read, the camera
 * eases before the hero moves, and a new puff takes its first step at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/state_hash.h"
#include "scenes/run/run_fixture.h"

namespace ostravik {
namespace {

TEST(RunLoadTest, LoadsInOrderWithoutTouchingTheColourKey) {
  testing::RecordingKit kit;
  SharedState shared;
  RunStage stage;
  kit.SetImageSize("gra/荒野.png", 800, 480);
  kit.SetImageSize("gra/荒野bk.png", 700, 480);
  kit.SetImageSize("gra/dust.png", 33, 17);
  // A key set before loading shows that the stage leaves it alone: the count of SetColorKey calls
  // must stay at this one, and the near layer must carry this green.
  kit.SetColorKey(0, 255, 0);
  stage.LoadRunStage(kit, shared, 0);

  EXPECT_EQ(kit.LoadedPaths(),
            (std::vector<std::string>{"gra/kadori1.png", "gra/荒野.png", "gra/荒野bk.png",
                                      "gra/BG_sky.png", "gra/renda.png", "gra/ボタン1.png",
                                      "gra/taco_base.png", "gra/taco_pointer.png", "gra/dust.png",
                                      "sound/run.mp3"}));
  EXPECT_TRUE(kit.Contains("LoadImageCells(\"gra/kadori1.png\",3,3,1,96,96,0)"));
  for (const std::string& line : kit.Calls("LoadImageFile")) {
    EXPECT_EQ(line.substr(line.size() - 3), ",0)") << line;
  }
  EXPECT_EQ(kit.Count("SetColorKey"), 1);
  EXPECT_EQ(kit.Image(stage.near_image)->key, PackColor(0, 255, 0));

  EXPECT_EQ(stage.goal_distance, 30000);
  EXPECT_EQ(stage.near_width, 800);
  EXPECT_EQ(stage.far_width, 700);
  EXPECT_EQ(stage.overlay_alpha, 255);
  EXPECT_EQ(stage.hero.anim_count, 1);
  EXPECT_EQ(stage.hero.cell_counts[0], 3);
  EXPECT_EQ(stage.hero.y, 420.0f);
  EXPECT_EQ(stage.hero.drag, 1.01f);
  EXPECT_EQ(stage.camera.width, 640.0f);
  for (const Particle& puff : stage.dust) {
    EXPECT_EQ(puff.image, kit.HandleOf("gra/dust.png"));
    // The pivot is half of the 33 by 17 picture, kept as a fraction.
    EXPECT_EQ(puff.pivot_x, 16.5f);
    EXPECT_EQ(puff.pivot_y, 8.5f);
    EXPECT_EQ(puff.grow, 0.02f);
    EXPECT_EQ(puff.gravity, -0.1f);
    EXPECT_EQ(puff.drag, 1.2f);
    EXPECT_EQ(puff.lifetime, 60.0f);  // untouched pool default
    EXPECT_EQ(puff.scale, 1.0f);
  }
}

TEST(RunLoadTest, ReloadResetsTheRunButKeepsGoalFrameAndOldPuffFields) {
  RunFixture f;
  f.stage.hero.x = 30000.0f;
  f.stage.hero.speed = 20.0f;
  // Five steps are enough to flag the goal, which happens on the first of them, and to dirty the
  // fields that the reload has to clear. Frame 0 also starts a puff in dust[0].
  for (int i = 0; i < 5; ++i) f.Update();
  ASSERT_TRUE(f.stage.goal_reached);
  const int32_t goal_frame = f.stage.goal_frame;
  // These two values differ from what a load would leave if it cleared the whole record, so they
  // show that a reload keeps them while still switching puffs off.
  f.stage.dust[3].vy = 0.75f;
  f.stage.dust[3].lifetime = 33.0f;

  f.stage.LoadRunStage(f.kit, f.shared, 1);
  EXPECT_EQ(f.stage.goal_distance, 50000);
  EXPECT_TRUE(f.kit.Contains("LoadImageCells(\"gra/kadori5.png\",3,3,1,96,96,0)"));
  EXPECT_FALSE(f.stage.goal_reached);
  EXPECT_EQ(f.stage.goal_frame, goal_frame);
  EXPECT_EQ(f.stage.frame, 0);
  EXPECT_EQ(f.stage.camera_lag, 0);
  EXPECT_EQ(f.stage.camera.x, 0.0f);
  EXPECT_EQ(f.stage.hero.x, 0.0f);
  EXPECT_EQ(f.stage.hero.speed, 0.0f);
  EXPECT_EQ(f.stage.hero.drag, 1.01f);
  EXPECT_EQ(f.stage.hero.anim_count, 1);
  EXPECT_EQ(f.stage.dust[3].vy, 0.75f);
  EXPECT_EQ(f.stage.dust[3].lifetime, 33.0f);
  EXPECT_FALSE(f.stage.dust[0].active);

  // Only the final run's load sets the goal; the first run's leaves it alone.
  f.stage.button_held = Button1Bit;
  f.stage.LoadRunStage(f.kit, f.shared, 0);
  EXPECT_EQ(f.stage.goal_distance, 50000);
  EXPECT_TRUE(f.kit.Contains("LoadImageCells(\"gra/kadori1.png\",3,3,1,96,96,0)"));
  // A button held through the load counts as a new press.
  f.Update(Button1Bit);
  // One press adds 2 and the drag of 1.01 divides in the same step. If the load had kept the held
  // bit, no press would be seen and the speed would stay 0.
  EXPECT_EQ(f.stage.hero.speed, 2.0f / 1.01f);
}

TEST(RunRulesTest, OnlyNewPressesOfButtonOneAddSpeed) {
  struct Step {
    PadBits pad;
    bool adds;
  } steps[] = {
      {Button1Bit, true},         // first press from rest
      {Button1Bit, false},        // held
      {0, false},                 // released
      {Button1Bit | 0x20, true},  // pressed again, with another button
      {0x20, false},              // other buttons alone do nothing
      {0x80, false},
      {Button1Bit | 0x80, true},
  };
  RunFixture f;
  // The far goal keeps every step on the branch that reads the pad.
  f.stage.goal_distance = 1000000;
  float speed = 0.0f;
  for (const Step& step : steps) {
    if (step.adds) speed += 2.0f;
    // The press must be added before the drag divides. From rest the first step gives 2 / 1.01,
    // and the held step after it divides once more without adding.
    speed /= 1.01f;
    f.Update(step.pad);
    EXPECT_EQ(f.stage.hero.speed, speed) << "pad " << step.pad;
    // The first step is also checked against a literal, so the running model is not the sole
    // reference.
    if (&step == &steps[0]) {
      EXPECT_EQ(f.stage.hero.speed, 2.0f / 1.01f);
    }
  }
}

TEST(RunRulesTest, GoalTestIsInclusiveAndIgnoresThePressOfThatStep) {
  struct Case {
    float x;
    bool reached;
  } cases[] = {{30000.0f, true}, {30001.0f, true}, {std::nextafter(30000.0f, 0.0f), false}};
  for (const Case& c : cases) {
    RunFixture f;
    f.stage.hero.x = c.x;
    f.stage.hero.speed = 5.0f;
    f.stage.frame = 42;
    f.Update(Button1Bit);
    EXPECT_EQ(f.stage.goal_reached, c.reached) << c.x;
    EXPECT_EQ(f.kit.Count("ReadPadButtons"), c.reached ? 0 : 1);
    if (c.reached) {
      // The goal frame is the value at the start of the step, before the counter advances.
      EXPECT_EQ(f.stage.goal_frame, 42);
      EXPECT_EQ(f.stage.hero.speed, 5.0f);  // no press, and below 15 no drag either
    } else {
      EXPECT_EQ(f.stage.hero.speed, 7.0f / 1.01f);
    }
  }
}

TEST(RunRulesTest, AfterTheGoalTheHeroCoastsToJustBelowFifteen) {
  struct Case {
    float speed_at_goal;
  } cases[] = {{20.0f}, {10.0f}, {15.0f}};
  for (const Case& c : cases) {
    float expected = c.speed_at_goal;
    while (expected >= 15.0f) expected /= 1.02f;
    RunFixture f;
    f.stage.hero.x = 30000.0f;
    f.stage.hero.speed = c.speed_at_goal;
    // The pad alternates so that every second step would count as a new press if it were read. The
    // 100 steps also stay inside the run-out, which ends on the next one.
    for (int i = 0; i < 100; ++i) f.Update(i % 2 == 0 ? Button1Bit : 0);
    EXPECT_EQ(f.stage.hero.speed, expected) << c.speed_at_goal;
    EXPECT_LT(f.stage.hero.speed, 15.0f);
    EXPECT_EQ(f.kit.Count("ReadPadButtons"), 0);
  }
}

TEST(RunRulesTest, RunOutFadesTheOverlayAndFinishesOnThe101stStep) {
  RunFixture f;
  f.stage.hero.x = 30000.0f;
  f.stage.hero.speed = 10.0f;
  f.stage.frame = 500;
  std::vector<int32_t> alphas;
  for (int i = 0; i < 100; ++i) {
    ASSERT_FALSE(f.Update()) << "step " << i;
    alphas.push_back(f.stage.overlay_alpha);
  }
  // The overlay follows 255 * (60 - i) / 60, cut to an integer: i = 1 gives 250.75 and i = 59
  // gives 4.25. From i = 60 it has to stay at 0 and not go negative.
  EXPECT_EQ(alphas[0], 255);
  EXPECT_EQ(alphas[1], 250);
  EXPECT_EQ(alphas[59], 4);
  for (int i = 60; i < 100; ++i) EXPECT_EQ(alphas[i], 0) << i;
  for (int i = 1; i < 100; ++i) EXPECT_LE(alphas[i], alphas[i - 1]);
  EXPECT_EQ(f.stage.goal_frame, 500);
  EXPECT_EQ(f.kit.Count("HaltSound"), 0);

  // These are taken before the finishing step, so the comparisons at the end show that this step,
  // too, moves neither hero nor camera.
  const float x = f.stage.hero.x;
  const float camera_x = f.stage.camera.x;
  EXPECT_TRUE(f.Update());
  EXPECT_EQ(f.stage.frame, f.stage.goal_frame + 100);
  // The lag grows by 8 on the goal step and on each step after it, the finishing one included,
  // which makes 101 additions.
  EXPECT_EQ(f.stage.camera_lag, 101 * 8);
  EXPECT_EQ(f.kit.Count("HaltSound"), 1);

  // Finished stays finished: the next call restarts the tune, halts it and
  // reports at once, with nothing moving.
  f.kit.ClearLog();
  EXPECT_TRUE(f.Update(Button1Bit));
  EXPECT_EQ(f.kit.Count("StartSound"), 1);
  EXPECT_EQ(f.kit.Count("HaltSound"), 1);
  EXPECT_EQ(f.kit.Count("RandomUpTo"), 0);
  EXPECT_EQ(f.stage.frame, 600);
  EXPECT_EQ(f.stage.hero.x, x);
  EXPECT_EQ(f.stage.camera.x, camera_x);
}

TEST(RunRulesTest, CameraEasesAThirdOfTheWayToTheHeroBeforeHeMoves) {
  struct Case {
    float camera_x;
    float hero_x;
    float expected;
  } cases[] = {
      {0.0f, 400.0f, 100.0f},                 // target 300
      {250.0f, 400.0f, 800.0f / 3.0f},        // (500 + 300) / 3
      {29900.0f, 30000.0f, 89692.0f / 3.0f},  // goal step: the target already trails by 8
  };
  for (const Case& c : cases) {
    RunFixture f;
    f.stage.camera.x = c.camera_x;
    f.stage.hero.x = c.hero_x;
    f.stage.hero.speed = 30.0f;
    f.Update();
    EXPECT_EQ(f.stage.camera.x, c.expected) << c.camera_x;
    EXPECT_EQ(f.stage.camera.y, 0.0f);
  }
}

TEST(RunRulesTest, MusicRestartsWhenEndedAndHaltsOnTheLastFrameBeforeTimeOut) {
  struct Case {
    bool playing;
    int32_t time_left;
    std::vector<std::string> sound_calls;
  } cases[] = {
      {false, 500, {"IsSoundPlaying(1)", "StartSound(1,1,1)"}},
      {true, 500, {"IsSoundPlaying(1)"}},
      {false, 1, {"IsSoundPlaying(1)", "StartSound(1,1,1)", "HaltSound(1)"}},
      {true, 1, {"IsSoundPlaying(1)", "HaltSound(1)"}},
      {true, 0, {"IsSoundPlaying(1)"}},
  };
  for (const Case& c : cases) {
    RunFixture f;
    f.kit.SetSoundPlaying(f.stage.run_music, c.playing);
    f.shared.time_left = c.time_left;
    f.Update();
    std::vector<std::string> sound_calls;
    // Filtering the full log keeps the order between different sound calls, which separate lists
    // by call name would lose.
    for (const std::string& line : f.kit.Log()) {
      if (line.find("Sound") != std::string::npos) sound_calls.push_back(line);
    }
    EXPECT_EQ(sound_calls, c.sound_calls) << c.playing << " " << c.time_left;
  }
}

TEST(RunRulesTest, WithoutPressesTheHeroStandsAndOnlyFrameZeroKicksUpDust) {
  RunFixture f;
  for (int i = 0; i < 300; ++i) {
    f.Update();
    f.stage.DrawRunStage(f.kit, f.shared);
  }
  EXPECT_EQ(f.stage.hero.x, 0.0f);
  EXPECT_EQ(f.stage.hero.tick, 300);
  EXPECT_EQ(f.stage.hero.cell, 0);
  // Four random draws are the cost of a single puff, so this counts one spawn in 300 frames. The
  // puff has long expired by then, which is why dust[0] is inactive again.
  EXPECT_EQ(f.kit.Count("RandomUpTo"), 4);
  EXPECT_FALSE(f.stage.dust[0].active);
  EXPECT_FALSE(f.stage.goal_reached);
  EXPECT_EQ(f.stage.frame, 300);
}

TEST(RunRulesTest, DustSpawnsOnMultiplesOfTheInterval) {
  // The interval is 100 / speed rounded up, so 2^-24 gives 100 * 2^24 = 1677721600, which still
  // fits in an int32_t. Half that speed doubles it past 2147483647, and then, as at speed 0, frame
  // 0 is the one frame that spawns.
  const float tiny_fit = std::ldexp(1.0f, -24);   // interval 1677721600
  const float tiny_over = std::ldexp(1.0f, -25);  // interval 3355443200: too long
  struct Case {
    float speed;
    int32_t frame;
    bool spawns;
  } cases[] = {
      {2.0f, 50, true},
      {2.0f, 49, false},
      {2.0f, 100, true},
      {30.0f, 4, true},
      {30.0f, 6, false},
      {30.0f, 8, true},
      {100.0f, 7, true},
      {250.0f, 13, true},
      {0.0f, 0, true},
      {0.0f, 60, false},
      {tiny_fit, 1677721600, true},
      {tiny_fit, 838860800, false},
      {tiny_over, 0, true},
      {tiny_over, 1, false},
      {tiny_over, 1677721600, false},
  };
  for (const Case& c : cases) {
    RunFixture f;
    f.stage.hero.speed = c.speed;
    f.stage.frame = c.frame;
    f.Update();
    EXPECT_EQ(f.stage.dust[0].active, c.spawns) << c.speed << " @ " << c.frame;
    EXPECT_EQ(f.kit.Count("RandomUpTo"), c.spawns ? 4 : 0) << c.speed << " @ " << c.frame;
  }
}

TEST(RunRulesTest, SpawnDrawsFourRandomsInOrderAndKeepsTheOldVerticalSpeed) {
  RunFixture f;
  // The queued values map in order to the angle (3), the spin (7 / 100 - 0.05 = 0.02), the growth
  // (40 / 10000 + 0.03 = 0.034) and the lifetime (20 + 5 = 25). Drawing them in another order
  // would change a replay.
  f.kit.QueueRandom({3, 7, 40, 5});
  f.stage.hero.x = 100.0f;
  f.stage.hero.speed = 30.0f;
  f.stage.dust[0].vy = 0.5f;  // left over from a previous life
  f.Update();
  EXPECT_EQ(f.kit.Calls("RandomUpTo"),
            (std::vector<std::string>{"RandomUpTo(6)", "RandomUpTo(10)", "RandomUpTo(100)",
                                      "RandomUpTo(20)"}));
  // The puff has already taken its first step.
  const Particle& puff = f.stage.dust[0];
  const float spin = 7.0f / 100.0f - 0.05f;
  const float grow = 40.0f / 10000.0f + 0.03f;
  EXPECT_TRUE(puff.active);
  EXPECT_EQ(puff.angle, 3.0f + spin);
  // The step uses the old spin and speeds first and divides them by the drag of 1.2 afterwards, so
  // the angle and x carry the undivided values.
  EXPECT_EQ(puff.spin, spin / 1.2f);
  EXPECT_EQ(puff.scale, 0.25f + grow);
  EXPECT_EQ(puff.lifetime, 25.0f);
  EXPECT_EQ(puff.age, 1);
  EXPECT_EQ(puff.alpha, 255.0f);
  // The puff starts 20 behind the hero's x of 100 and takes over his speed of 30.
  EXPECT_EQ(puff.x, 80.0f + 30.0f);
  EXPECT_EQ(puff.vx, 30.0f / 1.2f);
  EXPECT_EQ(puff.y, 420.5f);
  // Gravity is added after the drag, so the -0.1 is not divided.
  EXPECT_EQ(puff.vy, 0.5f / 1.2f - 0.1f);
}

TEST(RunRulesTest, FullDustPoolSpawnsNothingUntilARecordExpires) {
  RunFixture f;
  // Long lifetimes keep the other records busy through both steps, so record 5 is the one that can
  // come free.
  for (Particle& puff : f.stage.dust) {
    puff.active = true;
    puff.lifetime = 1000.0f;
  }
  f.stage.dust[5].age = 1000;   // expires in this step
  f.stage.hero.speed = 100.0f;  // a puff due every frame
  // Without this the first step would drag the speed to about 99, the interval would round up to
  // 2, and no puff would be due on frame 1.
  f.stage.hero.drag = 1.0f;
  f.Update();
  // The spawn looks for a free record before record 5 expires in the same step, so it finds none.
  // A failed spawn must not use up random numbers.
  EXPECT_EQ(f.kit.Count("RandomUpTo"), 0);
  EXPECT_FALSE(f.stage.dust[5].active);

  f.Update();
  EXPECT_EQ(f.kit.Count("RandomUpTo"), 4);
  EXPECT_TRUE(f.stage.dust[5].active);
  EXPECT_EQ(f.stage.dust[5].age, 1);
}

// Press for three frames, release for three: ten presses a second.
bool Hammering(int step) { return step % 6 < 3; }

TEST(RunRulesTest, HammeringReachesTheGoalOnTheFrameAPlainModelPredicts) {
  float x = 0.0f;
  float speed = 0.0f;
  bool held = false;
  int expected_goal_frame = 0;
  // The distance is tested at the top of the loop, before the press, just as the stage tests it.
  // The counter therefore ends on the frame in which the stage flags the goal, not the one in
  // which the hero crosses the line.
  while (x < 30000.0f) {
    const bool pressed = Hammering(expected_goal_frame);
    if (pressed && !held) speed += 2.0f;
    held = pressed;
    x += speed;
    speed /= 1.01f;
    ++expected_goal_frame;
  }

  RunFixture f;
  // The limit of 10800 steps, three minutes at 60 a second, ends the loop if the goal is out of
  // reach.
  for (int step = 0; step < 10800 && !f.stage.goal_reached; ++step) {
    f.Update(Hammering(step) ? Button1Bit : 0);
  }
  ASSERT_TRUE(f.stage.goal_reached);
  EXPECT_EQ(f.stage.goal_frame, expected_goal_frame);
  // With a drag of 1.01 a press is worth 2 * 101 = 202 of distance in the long run. One press
  // every six frames therefore settles near 34 a frame, and the goal takes roughly 1000 frames.
  EXPECT_LT(f.stage.goal_frame, 1800);  // well inside the three-minute countdown
}

// Handles and picture sizes stay out: a replay must not depend on which asset
// files load or how large the art is.
TEST(RunStateHashTest, EveryFieldCountsInTheHash) {
  // Each entry alters one field, including values inside the hero, the camera and a late dust
  // record. A new field that affects the run needs an entry here as well as in the hash.
  const std::vector<std::function<void(RunStage&)>> changes = {
      [](RunStage& s) { s.goal_distance += 1; },
      [](RunStage& s) { s.goal_reached = !s.goal_reached; },
      [](RunStage& s) { s.goal_frame += 1; },
      [](RunStage& s) { s.frame += 1; },
      [](RunStage& s) { s.button_held ^= 0x10; },
      [](RunStage& s) { s.button_held_before ^= 0x10; },
      [](RunStage& s) { s.camera_lag += 8; },
      [](RunStage& s) { s.overlay_alpha -= 1; },
      [](RunStage& s) { s.hero.speed += 1.0f; },
      [](RunStage& s) { s.camera.x += 1.0f; },
      [](RunStage& s) { s.dust[19].alpha += 1.0f; },
  };
  RunFixture f;
  StateHash base;
  base.Add(f.stage);
  for (size_t i = 0; i < changes.size(); ++i) {
    // Working on a fresh copy keeps the changes from piling up, so a failure names the one field
    // that the hash missed.
    RunStage changed = f.stage;
    changes[i](changed);
    StateHash hash;
    hash.Add(changed);
    EXPECT_NE(hash.Value(), base.Value()) << "change " << i;
  }
}

}  // namespace
}  // namespace ostravik
