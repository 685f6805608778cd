// The running stage, shared by the three running scenes: the player hammers
// button 1 to build the hero's speed until he reaches the goal distance, then
// the hero runs on by himself while the screen fades to black.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/records.h"
#include "common/shared_state.h"
#include "platform/kit.h"

namespace ostravik {

struct RunStage {
  // Only a load with variant 1 writes it, so a later load with variant 0 keeps 50000.
  int32_t goal_distance = 30000;
  bool goal_reached = false;
  int32_t goal_frame = 0;   // `frame` of the update step that found the goal reached
  int32_t frame = 0;        // update steps since the load (the finishing step does not count)
  int32_t button_held = 0;  // this step's reading of button 1: 0 or 0x10
  int32_t button_held_before = 0;
  int32_t camera_lag = 0;     // how far the camera's target trails the hero after the goal
  int32_t overlay_alpha = 0;  // opacity of the prompt and the speed gauge
  Actor hero;
  Camera camera;
  ParticlePool dust;
  ImageHandle sky_image = 0;
  ImageHandle far_image = 0;
  ImageHandle near_image = 0;
  int32_t far_width = 0;
  int32_t near_width = 0;
  ImageHandle mash_image = 0;
  ImageHandle button_icon = 0;
  ImageHandle gauge_image = 0;
  ImageHandle needle_image = 0;
  ImageHandle dust_image = 0;
  SoundHandle run_music = 0;

  void LoadRunStage(Kit& kit, SharedState& shared, int variant);
  bool UpdateRunStage(Kit& kit, SharedState& shared);
  void DrawRunStage(Kit& kit, const SharedState& shared);

  auto HashedFields() const {
    return std::tie(goal_distance, goal_reached, goal_frame, frame, button_held, button_held_before,
                    camera_lag, overlay_alpha, hero, camera, dust);
  }
  auto UnhashedFields() const {
    return std::tie(sky_image, far_image, near_image, far_width, near_width, mash_image,
                    button_icon, gauge_image, needle_image, dust_image, run_music);
  }
};

}  // namespace ostravik
