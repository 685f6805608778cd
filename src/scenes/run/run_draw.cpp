#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/truncate.h"
#include "scenes/run/run_stage.h"

namespace ostravik {

namespace {

// Two copies side by side, placed so that they cover the screen for any
// scroll position s, negative ones included. A layer that failed to load has
// width 0: its quotient is not a number and TruncToInt keeps that defined.
void DrawLayer(Kit& kit, float s, int32_t width, ImageHandle image) {
  const float quotient = s / static_cast<float>(width);
  const int32_t base = TruncToInt(std::floor(static_cast<double>(quotient))) * width;
  kit.BlitImage(TruncToInt(static_cast<float>(base) - s), 0, image, 1);
  kit.BlitImage(TruncToInt(static_cast<float>(base + width) - s), 0, image, 1);
}

// The button icon breathes between 0.27 and 0.33 of its size.
double IconPulse(int32_t frame) {
  const float t = static_cast<float>(frame) * 2.0f;
  return std::sin(static_cast<double>(t) * 3.14159 * 0.2) * 0.03 + 0.3;
}

// Radians the needle turns from its drawn position: a full turn near 69.4.
double NeedleAngle(float speed) { return static_cast<double>(speed) * 2.16 / 150.0 * 6.28318; }

void DrawOverlay(Kit& kit, const RunStage& stage) {
  kit.SetBlend(BlendAlpha, stage.overlay_alpha);
  kit.BlitImage(0, 0, stage.mash_image, 1);
  kit.BlitImagePivoted(120, 120, 100, 100, IconPulse(stage.frame), 0.0, stage.button_icon, 1, 0);
  kit.BlitImage(360, 220, stage.gauge_image, 1);
  // The needle's pivot sits 128 pixels right of and below the dial's corner.
  kit.BlitImagePivoted(488, 348, 32, 128, 1.0, NeedleAngle(stage.hero.speed), stage.needle_image, 1,
                       0);
}

// Black over 60 frames after the goal, and black to the end of the run-out.
void DrawFade(Kit& kit, const RunStage& stage) {
  if (!stage.goal_reached) return;
  const float shade = static_cast<float>(stage.frame - stage.goal_frame) * 255.0f / 60.0f;
  kit.SetBlend(BlendAlpha, std::min(255, TruncToInt(shade)));
  kit.PaintBox(0, 0, 640, 480, PackColor(0, 0, 0), 1);
}

}  // namespace

void RunStage::DrawRunStage(Kit& kit, const SharedState&) {
  kit.BlitImage(0, 0, sky_image, 0);
  DrawLayer(kit, camera.x / 20.0f, far_width, far_image);
  DrawLayer(kit, camera.x, near_width, near_image);
  DrawActor(kit, hero, camera);
  for (const Particle& puff : dust) DrawParticle(kit, puff, camera);
  DrawOverlay(kit, *this);
  DrawFade(kit, *this);
  kit.SetBlend(BlendNone, 0);
}

}  // namespace ostravik
