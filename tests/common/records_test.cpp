/*
 * Pins the arithmetic of particles and actors and the calls that draw them. Steps change only the
 * record, while draws go to a RecordingKit, whose log of calls as text is compared. The two share
 * the actor's state: StepActor advances tick and sets anim_rate, then DrawActor moves the cell on,
 * so the animation tests call them in that order once a frame.
 */
#include "common/records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/truncate.h"
#include "support/recording_kit.h"

namespace ostravik {
namespace {

using testing::Num;
using testing::RecordingKit;

// Alpha drops by 255 / 20 = 12.75 for each earlier step: the first step gives 255, the twentieth
// 255 - 19 * 12.75 = 12.75. The twenty-first reaches 0 and clears active, but still counts in age.
TEST(ParticleTest, LifetimeTwentyFadesOverTwentyDrawsThenExpires) {
  Particle particle;
  particle.active = true;
  particle.lifetime = 20.0f;
  const float expected[] = {255.0f, 242.25f, 229.5f};
  for (int step = 0; step < 20; ++step) {
    StepParticle(particle);
    ASSERT_TRUE(particle.active) << "step " << step;
    if (step < 3) {
      EXPECT_EQ(particle.alpha, expected[step]);
    }
  }
  EXPECT_EQ(particle.alpha, 12.75f);
  StepParticle(particle);
  EXPECT_EQ(particle.alpha, 0.0f);
  EXPECT_FALSE(particle.active);
  EXPECT_EQ(particle.age, 21);
  StepParticle(particle);  // inactive records do not move on
  EXPECT_EQ(particle.age, 21);
}

// Position moves by the old velocity, then drag divides it and gravity is added: vy = -2 / 2 +
// 0.25 = -0.75. Gravity first would give -0.875.
TEST(ParticleTest, StepAppliesDragBeforeGravityAndGrowth) {
  Particle p;
  p.active = true;
  p.vx = 4.0f;
  p.vy = -2.0f;
  p.spin = 0.5f;
  p.drag = 2.0f;
  p.gravity = 0.25f;
  p.grow = 0.1f;
  StepParticle(p);
  EXPECT_EQ(p.x, 4.0f);
  EXPECT_EQ(p.vx, 2.0f);
  EXPECT_EQ(p.y, -2.0f);
  EXPECT_EQ(p.vy, -0.75f);
  EXPECT_EQ(p.angle, 0.5f);
  EXPECT_EQ(p.spin, 0.25f);
  EXPECT_EQ(p.scale, 1.1f);
}

// The camera comes off before the cut to whole pixels: 110.7 - 10 = 100.7 draws at 100. The last
// call resets the blend, so later draws do not inherit the fade.
TEST(ParticleTest, DrawClampsAlphaAndCentresOnPivot) {
  struct Case {
    float alpha;
    int drawn;
  } cases[] = {{300.0f, 255}, {-5.0f, 0}, {242.25f, 242}};
  for (const Case& c : cases) {
    RecordingKit kit;
    Particle p;
    p.alpha = c.alpha;
    p.x = 110.7f;
    p.y = 50.2f;
    p.pivot_x = 16.0f;
    p.pivot_y = 8.0f;
    p.image = 1000;
    p.angle = 0.5f;
    Camera camera{10.0f, 0.0f, 640.0f, 480.0f};
    DrawParticle(kit, p, camera);
    EXPECT_EQ(kit.Log(), (std::vector<std::string>{
                             "SetBlend(1," + std::to_string(c.drawn) + ")",
                             "BlitImagePivoted(100,50,16,8,1," + Num(double{0.5f}) + ",1000,1,0)",
                             "SetBlend(0,255)"}));
  }
}

// Positions left of or above the screen are truncated towards zero, as
// every float-to-int conversion is: -37.5 draws at -37, not -38.
TEST(RecordsTest, DrawPositionsAreTruncatedTowardsZero) {
  RecordingKit kit;
  Actor actor;
  AddAnimation(kit, actor, "gra/hero.png", 1, 1, 1, 96, 96);
  actor.x = 10.5f;
  actor.y = 95.25f;
  actor.offset_x = 48.0f;
  // 95.25 - 96 = -0.75 draws at 0, where rounding down would give -1.
  actor.offset_y = 96.0f;
  DrawActor(kit, actor, Camera{0.0f, 0.0f, 640.0f, 480.0f});
  EXPECT_EQ(kit.Log().back(), "BlitImage(-37,0," + std::to_string(actor.cells[0][0]) + ",1)");

  Particle p;
  p.x = 6.3f;
  p.y = -0.9f;
  p.image = 1000;
  kit.ClearLog();
  DrawParticle(kit, p, Camera{10.0f, 0.0f, 640.0f, 480.0f});
  ASSERT_EQ(kit.Count("BlitImagePivoted"), 1);
  EXPECT_EQ(kit.Calls("BlitImagePivoted")[0].rfind("BlitImagePivoted(-3,0,", 0), 0u)
      << kit.Calls("BlitImagePivoted")[0];
}

// -2147483648.9 still fits, because its fraction goes first. 2147483648.0 does not, and gives
// INT32_MIN rather than the nearest limit. A bare cast of such a value is undefined in C++.
TEST(TruncToIntTest, TowardsZeroAndTheLowestValueOutsideTheRange) {
  struct Case {
    double value;
    int32_t result;
  } cases[] = {
      {-0.5, 0},
      {-1.99, -1},
      {1.99, 1},
      {-2147483648.9, INT32_MIN},
      {2147483647.9, INT32_MAX},
      {2147483648.0, INT32_MIN},
      {-2147483649.0, INT32_MIN},
      {std::numeric_limits<double>::quiet_NaN(), INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(TruncToInt(c.value), c.result) << c.value;
}

TEST(ActorTest, AddAnimationStopsAtTen) {
  RecordingKit kit;
  Actor actor;
  for (int i = 0; i < 10; ++i) AddAnimation(kit, actor, "gra/a.png", 3, 3, 1, 96, 96);
  EXPECT_EQ(actor.anim_count, 10);
  const Actor before = actor;
  kit.ClearLog();
  // Five cells instead of three, so overwriting the last slot would show in cell_counts. The empty
  // log proves that a full actor loads no image.
  AddAnimation(kit, actor, "gra/b.png", 5, 5, 1, 96, 96);
  EXPECT_TRUE(kit.Log().empty());
  EXPECT_EQ(actor.anim_count, 10);
  EXPECT_EQ(actor.cell_counts[9], before.cell_counts[9]);
  EXPECT_EQ(actor.cells[9][0], before.cells[9][0]);
}

// Frames between cell changes at a steady speed: the smallest whole e with
// e >= 3 / log10(speed + 1).
TEST(ActorTest, AnimationIntervalFollowsSpeed) {
  struct Case {
    float speed;
    int interval;
  } cases[] = {{1.0f, 10}, {8.0f, 4}, {9.0f, 3}, {31.0f, 2}, {999.0f, 1}};
  for (const Case& c : cases) {
    RecordingKit kit;
    Actor actor;
    AddAnimation(kit, actor, "gra/hero.png", 8, 8, 1, 96, 96);
    actor.speed = c.speed;
    // Dividing by a drag of 1 keeps the speed steady. Speed 1 needs 3 / 0.301 = 9.97, so its cell
    // changes at ticks 10, 20, 30 and 40.
    actor.drag = 1.0f;
    Camera camera;
    std::vector<int> changes;
    for (int frame = 0; frame < 40; ++frame) {
      StepActor(actor);
      const int cell = actor.cell;
      DrawActor(kit, actor, camera);
      if (actor.cell != cell) changes.push_back(actor.tick);
    }
    ASSERT_GE(changes.size(), 3u) << "speed " << c.speed;
    EXPECT_EQ(changes[0], c.interval) << "speed " << c.speed;
    EXPECT_EQ(changes[2] - changes[1], c.interval) << "speed " << c.speed;
  }
}

// The rate comes from the speed the actor moved with this step, before the
// drag slows it for the next.
TEST(ActorTest, AnimationRateFollowsTheSpeedBeforeTheDrag) {
  Actor actor;
  actor.speed = 9.0f;
  actor.drag = 1.5f;
  StepActor(actor);
  EXPECT_EQ(actor.x, 9.0f);
  // 20 * log10(9 + 1) = 20; the slowed speed of 6 would give about 16.9.
  EXPECT_EQ(actor.anim_rate, 20.0f);
  EXPECT_EQ(actor.speed, 6.0f);
}

// Speed 0 gives log10(1) = 0, so the rate is 0 and no cell change ever falls due.
TEST(ActorTest, AtRestKeepsItsCellWhileTicking) {
  RecordingKit kit;
  Actor actor;
  AddAnimation(kit, actor, "gra/hero.png", 3, 3, 1, 96, 96);
  actor.drag = 1.01f;
  actor.x = 100.0f;
  actor.offset_x = 48.0f;
  actor.offset_y = 96.0f;
  actor.y = 420.0f;
  Camera camera{20.5f, 0.0f, 640.0f, 480.0f};
  for (int frame = 0; frame < 500; ++frame) {
    StepActor(actor);
    DrawActor(kit, actor, camera);
  }
  EXPECT_EQ(actor.tick, 500);
  EXPECT_EQ(actor.cell, 0);
  EXPECT_EQ(actor.anim_rate, 0.0f);
  EXPECT_EQ(kit.Log().back(), "BlitImage(31,324," + std::to_string(actor.cells[0][0]) + ",1)");
}

}  // namespace
}  // namespace ostravik
