/*
 * Moves and draws the actors and particles of the scrolling scenes. StepActor turns speed into an
 * animation rate, and DrawActor uses that rate with the tick count to advance the cell, so drawing
 * an actor changes its state. Positions stay in world coordinates until a draw subtracts the
 * camera.
 */
#include "common/records.h"

#include <algorithm>
#include <cmath>

#include "common/truncate.h"

namespace ostravik {

void PlaceRunner(Actor& actor, float x, float y, float speed, float drag) {
  actor.x = x;
  actor.y = y;
  actor.offset_x = 48.0f;
  actor.offset_y = 96.0f;
  actor.speed = speed;
  actor.drag = drag;
  actor.anim = 0;
  actor.cell = 0;
  actor.anim_count = 0;
  actor.tick = 0;
  actor.last_tick = 0;
}

void AddAnimation(Kit& kit, Actor& actor, const char* path, int count, int columns, int rows,
                  int cell_width, int cell_height) {
  // Further animations are dropped silently, which keeps the index inside cells and cell_counts.
  if (actor.anim_count >= MaxAnimations) return;
  kit.LoadImageCells(path, count, columns, rows, cell_width, cell_height,
                     actor.cells[actor.anim_count], 0);
  actor.cell_counts[actor.anim_count] = count;
  actor.anim_count += 1;
}

void StepActor(Actor& actor) {
  actor.x += actor.speed;
  // Speed 9 gives log10(10) * 20 = 20 cells per 60 frames, a new cell every 3 ticks; speed 0 gives
  // rate 0.
  actor.anim_rate = static_cast<float>(std::log10(static_cast<double>(actor.speed) + 1.0) * 20.0);
  actor.tick += 1;
  actor.speed = actor.speed / actor.drag;
}

void DrawActor(Kit& kit, Actor& actor, const Camera& camera) {
  // At rate 0 the threshold 60 / rate is infinite: the cell never changes.
  const bool cell_due = actor.anim_rate != 0.0f &&
                        static_cast<float>(actor.tick - actor.last_tick) >= 60.0f / actor.anim_rate;
  const int32_t count = actor.cell_counts[actor.anim];
  if (cell_due && count > 0) {
    actor.cell = (actor.cell + 1) % count;
    actor.last_tick = actor.tick;
  }
  kit.BlitImage(TruncToInt(actor.x - camera.x - actor.offset_x),
                TruncToInt(actor.y - camera.y - actor.offset_y),
                actor.cells[actor.anim][actor.cell], 1);
}

void StepParticle(Particle& p) {
  if (!p.active) return;
  p.x += p.vx;
  p.vx = p.vx / p.drag;
  p.y += p.vy;
  p.vy = p.vy / p.drag + p.gravity;
  p.angle += p.spin;
  p.spin = p.spin / p.drag;
  p.scale += p.grow;
  p.alpha = (p.lifetime - static_cast<float>(p.age)) * 255.0f / p.lifetime;
  // Age is tested before it grows, so a lifetime of 60 ends on the 61st step, when alpha has
  // reached 0.
  if (static_cast<float>(p.age) >= p.lifetime) p.active = false;
  p.age += 1;
}

void DrawParticle(Kit& kit, const Particle& p, const Camera& camera) {
  // With a fractional lifetime the last step can leave alpha below 0, hence the clamp.
  kit.SetBlend(BlendAlpha, TruncToInt(std::clamp(p.alpha, 0.0f, 255.0f)));
  kit.BlitImagePivoted(TruncToInt(p.x - camera.x), TruncToInt(p.y - camera.y),
                       TruncToInt(p.pivot_x), TruncToInt(p.pivot_y), p.scale, p.angle, p.image, 1,
                       0);
  kit.SetBlend(BlendNone, 255);
}

}  // namespace ostravik
