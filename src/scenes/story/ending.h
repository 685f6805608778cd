// The ending: the hero runs in and stops, three pictures fade in one over the
// other, then the screen fades to black under a rising staff roll.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/records.h"
#include "common/shared_state.h"
#include "platform/kit.h"

namespace ostravik {

constexpr int32_t EndingStopFrame = 90;  // the hero stops and stands from here on
constexpr int32_t EndingLastFrame = 2200;
// Frames at which the three pictures and then the black box with the staff roll fade in.
constexpr int32_t ending_picture_starts[3] = {120, 400, 680};
constexpr int32_t StaffRollStart = 960;
constexpr int32_t StaffRollTopFrame = 1180;  // the roll's top edge passes y 0
constexpr int32_t StaffRollSpeed = 3;        // pixels a frame

struct Ending {
  // Update steps done; the whole timeline is measured in it. The load step
  // leaves it alone.
  int32_t ending_frame = 0;
  Camera camera{0.0f, 0.0f, 640.0f, 480.0f};
  Actor hero{.x = -100.0f,
             .y = 420.0f,
             .offset_x = 48.0f,
             .offset_y = 96.0f,
             .speed = 10.0f,
             .drag = 1.05f};
  ImageHandle stand_image = 0;
  ImageHandle se_image = 0;
  ImageHandle end1_image = 0;
  ImageHandle end2_image = 0;
  ImageHandle end3_image = 0;
  ImageHandle back_image = 0;
  ImageHandle staff_image = 0;
  SoundHandle ending_music = 0;

  void LoadEnding(Kit& kit, SharedState& shared);
  bool UpdateEnding(Kit& kit, SharedState& shared);
  void DrawEnding(Kit& kit, const SharedState& shared);

  auto HashedFields() const { return std::tie(ending_frame, camera, hero); }
  auto UnhashedFields() const {
    return std::tie(stand_image, se_image, end1_image, end2_image, end3_image, back_image,
                    staff_image, ending_music);
  }

 private:
  void PlaceHeroAtStart();
  void DrawHero(Kit& kit);
  void DrawPictures(Kit& kit) const;
  void DrawStaffRoll(Kit& kit) const;
};

}  // namespace ostravik
