/*
 * Turns the hero's speed into a burst interval and, on frames that are due, fills free records of
 * the stage's splash pool at his position. The stage's update then steps those records and its
 * draw shows them.
 */
#include "scenes/swim/splash.h"

#include <cmath>

namespace ostravik {

namespace {

constexpr int SplashesPerBurst = 5;

// The lowest free record; null when all are in use.
Particle* FreeSplash(SwimStage& stage) {
  for (Particle& splash : stage.splashes) {
    if (!splash.active) return &splash;
  }
  return nullptr;
}

float Draw(Kit& kit, int n) { return static_cast<float>(kit.RandomUpTo(n)); }

void SpawnSplash(Kit& kit, SwimStage& stage) {
  // With the pool full, the splash is dropped before any random number is drawn. Image, pivot,
  // gravity and drag are not set here; FillSplashes gives them to each record at load.
  Particle* splash = FreeSplash(stage);
  if (splash == nullptr) return;
  const Actor& hero = stage.hero;
  splash->active = true;
  splash->angle = Draw(kit, 6);
  splash->spin = Draw(kit, 10) / 100.0f - 0.05f;
  splash->x = hero.x;
  splash->y = hero.y;
  splash->vx = Draw(kit, 100) / 100.0f + hero.speed - 0.5f;
  splash->scale = 0.1f;
  splash->vy = -1.0f - Draw(kit, 100) / 100.0f;
  splash->grow = 0.03f + Draw(kit, 100) * hero.speed * 0.001f / 10000.0f;
  splash->age = 0;
  splash->lifetime = Draw(kit, 20) + 20.0f;
}

}  // namespace

int32_t SplashPeriod(float speed) {
  // At speed 0 the quotient is infinite; a period beyond the int range never comes round.
  const double period = std::ceil(50.0 / static_cast<double>(speed));
  if (!(period >= 1.0 && period < 2147483648.0)) return 0;
  return static_cast<int32_t>(period);
}

void EmitSplashes(Kit& kit, SwimStage& stage) {
  const int32_t period = SplashPeriod(stage.hero.speed);
  // The zero test comes first because a remainder by 0 is undefined.
  const bool due = period == 0 ? stage.frame == 0 : stage.frame % period == 0;
  if (!due) return;
  for (int i = 0; i < SplashesPerBurst; ++i) SpawnSplash(kit, stage);
}

}  // namespace ostravik
