// The records of the bandit battle: the hero, a bandit and a full-screen
// effect. Default values are those a record holds when the process starts.
#pragma once

#include <cstdint>
#include <tuple>

#include "platform/kit.h"

namespace ostravik {

struct BattleHero {
  static constexpr int CellCount = 8;
  // Poses: the cell shown.
  static constexpr int32_t Walk = 0;
  static constexpr int32_t Jump = 1;
  static constexpr int32_t Stand = 2;
  static constexpr int32_t Attack = 3;
  static constexpr int32_t Hover = 4;
  static constexpr int32_t Struck = 7;

  float x = 44.0f;  // centre of the picture; the feet are 48 below
  float y = 200.0f;
  float vx = 0;
  float vy = 0;  // positive downwards
  int32_t radius = 48;
  int32_t rage = 0;  // hits dealt plus hits taken
  int32_t rage_full = 1000;
  bool stunned = false;
  int32_t stun_clock = 0;
  int32_t stun_frames = 40;
  int32_t awakening = 0;
  int32_t pose = Walk;
  int32_t facing_right = 0;
  bool on_ground = false;
  int32_t pose_clock = 0;
  ImageHandle cells[CellCount] = {};
  int32_t attack_frames = 20;
  int32_t attack_timer = 0;  // an attack may start only while it is below 1
  int32_t image_w = 0;
  int32_t image_h = 0;
  int32_t damage = 2;
  int32_t fade_scene = 255;
  int32_t fade_black = 255;
  int32_t hover_clock = 0;

  auto HashedFields() const {
    return std::tie(x, y, vx, vy, radius, rage, rage_full, stunned, stun_clock, stun_frames,
                    awakening, pose, facing_right, on_ground, pose_clock, attack_frames,
                    attack_timer, damage, fade_scene, fade_black, hover_clock);
  }
  auto UnhashedFields() const { return std::tie(cells, image_w, image_h); }
};

struct Bandit {
  static constexpr int CellCount = 5;
  // Poses: the cell shown.
  static constexpr int32_t Free = 0;
  static constexpr int32_t WindUp = 1;
  static constexpr int32_t Strike = 2;
  static constexpr int32_t Hurt = 4;
  // The mode whose bandits cannot be pushed; the boss has it.
  static constexpr int32_t ModeSteady = 4;

  float x = 0;
  float y = 0;
  float vx = 0;
  float vy = 0;
  float push_x = 0;  // knock-back, shrinking by a factor 1.2 per frame
  float push_y = 0;
  bool active = false;
  float radius = 48.0f;
  int32_t facing_right = 0;  // 1 when the hero stood to the right at the last move
  bool boss = false;
  int32_t hp = 100;
  int32_t max_hp = 100;
  int32_t bar_clock = 0;  // the hit-point bar shows while it is 1 or more
  ImageHandle cells[CellCount] = {};
  int32_t pose = Free;
  int32_t hurt_frames = 15;
  int32_t pose_clock = 0;
  int32_t image_w = 0;
  int32_t image_h = 0;
  bool on_ground = false;
  int32_t mode = 0;
  int32_t action = 0;
  // The load step draws 10 to 30 for every record; nothing sees this value.
  int32_t think_frames = 10;
  int32_t think_clock = 0;
  int32_t bar_inset = 2;

  auto HashedFields() const {
    return std::tie(x, y, vx, vy, push_x, push_y, active, radius, facing_right, boss, hp, max_hp,
                    bar_clock, pose, hurt_frames, pose_clock, on_ground, mode, action, think_frames,
                    think_clock, bar_inset);
  }
  auto UnhashedFields() const { return std::tie(cells, image_w, image_h); }
};

struct BattleEffect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t kind = 0;  // 0 plays the first awakening sheet, 1 the second
  int32_t active = 0;
  int32_t frames_left = 0;
  int32_t length = 0;  // frames, equal to the number of cells

  auto HashedFields() const { return std::tie(x, y, kind, active, frames_left, length); }
  auto UnhashedFields() const { return std::tie(); }
};

}  // namespace ostravik
