// The swimming stage: the hero crosses the sea on the speed the player earns
// by entering short command sequences on buttons 5 to 8 and the hat switch.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/records.h"
#include "common/shared_state.h"
#include "common/std_random.h"
#include "platform/kit.h"

namespace ostravik {

constexpr int SwimButtonSlots = 6;  // slots 0..5 are buttons, 6..9 hat directions
constexpr int SwimInputSlots = 10;
constexpr int SwimMaxSequence = 9;

// PadBits of button slots 0..5; slots 4 and 5 each answer to two buttons.
constexpr PadBits button_masks[SwimButtonSlots] = {0x10, 0x20, 0x40, 0x80, 0x500, 0xA00};

struct SwimStage {
  // Pictures and music.
  ImageHandle sea_image = 0;
  int32_t sea_width = 0;
  ImageHandle far_image = 0;
  int32_t far_width = 0;
  ImageHandle sky_image = 0;
  ImageHandle icon_cells[SwimInputSlots] = {};  // cell n: the icon of input slot n
  ImageHandle prompt_image = 0;
  ImageHandle correct_image = 0;
  ImageHandle miss_image = 0;
  ImageHandle splash_image = 0;
  SoundHandle swim_music = 0;

  Camera camera;
  Actor hero;
  ParticlePool splashes;

  // The current command sequence: slot numbers 4..9, then -1.
  int32_t sequence[SwimMaxSequence + 1] = {};
  int32_t seq_len = 0;
  int32_t seq_pos = 0;  // index of the next command to enter
  int32_t frames_per_command = 0;
  int32_t seq_timer = 0;  // frames left for the current sequence
  int32_t correct_timer = 0;
  int32_t miss_timer = 0;

  int32_t held[SwimButtonSlots] = {};
  int32_t held_before[SwimButtonSlots] = {};
  bool pressed[SwimInputSlots] = {};
  int32_t hat = 0;
  int32_t hat_before = 0;

  int32_t frame = 0;  // update steps run in this stage
  bool goal_reached = false;
  int32_t goal_frame = 0;
  int32_t camera_lag = 0;  // how far the camera trails the hero after the goal

  void LoadSwimStage(Kit& kit, SharedState& shared);
  bool UpdateSwimStage(Kit& kit, SharedState& shared);
  void DrawSwimStage(Kit& kit, const SharedState& shared);

  auto HashedFields() const {
    return std::tie(camera, hero, splashes, sequence, seq_len, seq_pos, frames_per_command,
                    seq_timer, correct_timer, miss_timer, held, held_before, pressed, hat,
                    hat_before, frame, goal_reached, goal_frame, camera_lag);
  }
  auto UnhashedFields() const {
    return std::tie(sea_image, sea_width, far_image, far_width, sky_image, icon_cells, prompt_image,
                    correct_image, miss_image, splash_image, swim_music);
  }

  // Starts a sequence of `length` random commands; the caller sets seq_len.
  void NewSequence(StdRandom& random, int32_t length);
};

}  // namespace ostravik
