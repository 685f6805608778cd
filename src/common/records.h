// The camera, actor and particle records shared by the side-scrolling scenes
// (the runs, the swim and the ending), and the operations every user applies
// to them in the same way.
#pragma once

#include <cstdint>
#include <tuple>

#include "platform/kit.h"

namespace ostravik {

struct Camera {
  float x = 0;  // world x shown at the screen's left edge
  float y = 0;  // world y shown at the screen's top edge
  float width = 0;
  float height = 0;

  auto HashedFields() const { return std::tie(x, y, width, height); }
  auto UnhashedFields() const { return std::tie(); }
};

constexpr int MaxAnimations = 10;
constexpr int MaxAnimationCells = 60;

struct Actor {
  int32_t anim_count = 0;
  int32_t cell = 0;       // index of the shown cell within the current animation
  int32_t tick = 0;       // motion steps taken
  int32_t last_tick = 0;  // tick when cell last changed
  ImageHandle cells[MaxAnimations][MaxAnimationCells] = {};
  int32_t anim = 0;
  int32_t cell_counts[MaxAnimations] = {};
  float x = 0;
  float y = 0;
  float offset_x = 0;  // from the image's top-left corner to the reference point
  float offset_y = 0;
  float speed = 0;      // pixels per frame, to the right
  float drag = 0;       // divisor applied to speed once per motion step
  float anim_rate = 0;  // cells per 60 frames

  auto HashedFields() const {
    return std::tie(anim_count, cell, tick, last_tick, anim, cell_counts, x, y, offset_x, offset_y,
                    speed, drag, anim_rate);
  }
  auto UnhashedFields() const { return std::tie(cells); }
};

struct Particle {
  int32_t age = 0;
  ImageHandle image = 0;
  float x = 0;
  float y = 0;
  float pivot_x = 0;
  float pivot_y = 0;
  float vx = 0;
  float vy = 0;
  float angle = 0;  // radians, clockwise on screen
  float spin = 0;
  float scale = 1.0f;
  float grow = 0;
  float alpha = 0;
  float gravity = 0;
  float lifetime = 60.0f;
  float drag = 1.0f;
  bool active = false;

  auto HashedFields() const {
    return std::tie(age, x, y, vx, vy, angle, spin, scale, grow, alpha, gravity, lifetime, drag,
                    active);
  }
  // The pivot is the middle of the picture, read back from its size.
  auto UnhashedFields() const { return std::tie(image, pivot_x, pivot_y); }
};

constexpr int ParticlePoolSize = 20;
using ParticlePool = Particle[ParticlePoolSize];

// Puts the hero of a side-scrolling scene at its start, before its one
// animation is loaded: at (x, y) with its feet at the reference point (the
// middle of a 96 x 96 cell's bottom edge), running at `speed` with `drag`,
// showing cell 0 of animation 0.
void PlaceRunner(Actor& actor, float x, float y, float speed, float drag);

void AddAnimation(Kit& kit, Actor& actor, const char* path, int count, int columns, int rows,
                  int cell_width, int cell_height);
void StepActor(Actor& actor);
void DrawActor(Kit& kit, Actor& actor, const Camera& camera);
void StepParticle(Particle& particle);
void DrawParticle(Kit& kit, const Particle& particle, const Camera& camera);

}  // namespace ostravik
