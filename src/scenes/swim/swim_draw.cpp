/*
 * Paints the swimming stage from back to front: sky, far layer, hero, splashes, then the sea over
 * them. The hero's screen position, found by subtracting the camera, anchors the success picture,
 * the miss picture and the command row. Once the goal is reached, a fade to black replaces all of
 * these and the prompt. Drawing changes no stage state, so timing comes from the counters the
 * update step keeps.
 */
#include <algorithm>
#include <cmath>

#include "common/truncate.h"
#include "scenes/swim/swim_stage.h"

namespace ostravik {

namespace {

constexpr int Transparent = 1;
constexpr int Opaque = 0;

// Two copies side by side, the first reaching the screen's left edge. A layer
// whose picture failed to load has width 0 and is left out.
void DrawLayer(Kit& kit, ImageHandle image, int32_t width, float scroll) {
  if (width == 0) return;
  // Floor, not truncation, keeps the first copy at or left of the edge for a negative scroll too.
  // With width 640, scroll 700 puts the copies at -60 and 580, and scroll -50 puts them at -590
  // and 50.
  const int32_t k = TruncToInt(std::floor(scroll / static_cast<float>(width)));
  const int32_t base = k * width;
  kit.BlitImage(TruncToInt(static_cast<float>(base) - scroll), 0, image, Transparent);
  kit.BlitImage(TruncToInt(static_cast<float>(base + width) - scroll), 0, image, Transparent);
}

void DrawSuccess(Kit& kit, const SwimStage& s, float hx, float hy) {
  // Comes up from 8 pixels low over its first frames, then rests.
  const float sink = static_cast<float>(2 * std::max(s.correct_timer - 15, 0));
  kit.BlitImage(TruncToInt(hx - 128.0f), TruncToInt(hy - 80.0f + sink), s.correct_image,
                Transparent);
}

void DrawMiss(Kit& kit, const SwimStage& s, float hx, float hy) {
  const float timer = static_cast<float>(s.miss_timer);
  // The timer counts down, so the picture fades while it sinks: at 30 it has opacity 127 and lies
  // 15 pixels lower than at 60.
  kit.SetBlend(BlendAlpha, TruncToInt(timer * 255.0f / 60.0f));
  kit.BlitImage(TruncToInt(hx - 50.0f), TruncToInt(hy - 80.0f - (timer - 60.0f) * 0.5f),
                s.miss_image, Transparent);
  kit.SetBlend(BlendNone, 0);
}

// The commands still to enter, centred on the hero, and the time bar under them.
void DrawCommands(Kit& kit, const SwimStage& s, float hx, float hy) {
  // Half the width of the remaining icons, 24 pixels each. With 2 of 5 entered, left is 36 and the
  // icons start at -36, -12 and 12 from the hero.
  const int32_t left = 12 * (s.seq_len - s.seq_pos);
  for (int32_t i = s.seq_pos; i < SwimMaxSequence + 1 && s.sequence[i] != -1; ++i) {
    const int32_t step = 24 * (i - s.seq_pos);
    kit.BlitImage(TruncToInt(hx - static_cast<float>(left) + static_cast<float>(step)),
                  TruncToInt(hy - 64.0f), s.icon_cells[s.sequence[i]], Transparent);
  }
  // Half the bar's width, so it shrinks towards the hero from both ends. A new sequence of 3 has
  // 102 frames and a half width of 36; at 51 frames left it is 18. The length must not be 0, which
  // loading ensures by setting it to 3.
  const float half = static_cast<float>(s.seq_timer) /
                     static_cast<float>(s.frames_per_command * s.seq_len) *
                     static_cast<float>(12 * s.seq_len);
  kit.PaintBox(TruncToInt(hx - half), TruncToInt(hy - 35.0f), TruncToInt(hx + half),
               TruncToInt(hy - 30.0f), PackColor(0, 255, 0), 1);
}

void DrawGoalFade(Kit& kit, const SwimStage& s) {
  const float opacity =
      std::min(static_cast<float>(s.frame - s.goal_frame) * 255.0f / 60.0f, 255.0f);
  kit.SetBlend(BlendAlpha, TruncToInt(opacity));
  kit.PaintBox(0, 0, 640, 480, PackColor(0, 0, 0), 1);
}

}  // namespace

void SwimStage::DrawSwimStage(Kit& kit, const SharedState&) {
  kit.BlitImage(0, 0, sky_image, Opaque);
  DrawLayer(kit, far_image, far_width, camera.x / 20.0f);
  DrawActor(kit, hero, camera);
  for (const Particle& splash : splashes) DrawParticle(kit, splash, camera);
  DrawLayer(kit, sea_image, sea_width, camera.x);
  if (goal_reached) {
    DrawGoalFade(kit, *this);
  } else {
    const float hx = hero.x - camera.x;
    const float hy = hero.y - camera.y;
    if (correct_timer > 0) DrawSuccess(kit, *this, hx, hy);
    if (miss_timer > 0) DrawMiss(kit, *this, hx, hy);
    // The same condition under which the update step judges input, so the row shows only while
    // commands count.
    if (correct_timer == 0 && miss_timer == 0) DrawCommands(kit, *this, hx, hy);
    kit.BlitImage(0, 0, prompt_image, Transparent);
  }
  // DrawGoalFade leaves alpha blending on, and this ends it before the next frame's sky is drawn.
  kit.SetBlend(BlendNone, 0);
}

}  // namespace ostravik
