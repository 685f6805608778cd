// The event stage: a chain of small controller tasks between the second and
// the third run. Stroke by circling the stick, praise by pressing buttons 1 to
// 4 quickly, push by holding both stick presses together, then a closing part.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/shared_state.h"
#include "platform/kit.h"

namespace ostravik {

enum EventTask : int32_t {
  TaskStroke = 0,
  TaskPraise = 1,
  TaskPush = 2,
  TaskFinale = 3,
};

constexpr int EventTaskCount = 4;
constexpr int CheerCount = 16;
constexpr int PutCount = 8;

// Steps each task may take before it fails; the finale's entry is the number
// of steps its closing animation runs after it is done.
constexpr int32_t task_time_limits[EventTaskCount] = {600, 600, 90, 120};
constexpr PadBits praise_button_masks[EventTaskCount] = {0x10, 0x20, 0x40, 0x80};

struct EventStage {
  EventTask task = TaskStroke;
  int32_t task_frames = 0;     // update steps since the current task began
  int32_t success_frames = 0;  // update steps since the current task was done
  bool task_done[EventTaskCount] = {};
  float stroke_meter = 0;
  int32_t stick_x = 0;
  int32_t stick_y = 0;
  int32_t stick_x_before = 0;
  int32_t stick_y_before = 0;
  float praise_meter = 0;
  bool buttons_held[4] = {};
  bool buttons_held_before[4] = {};
  int32_t push_window = 0;  // steps since the current push attempt began; 0: none running
  int32_t cheer_alpha[CheerCount] = {};
  int32_t next_cheer = 0;

  ImageHandle scene_images[EventTaskCount] = {};
  ImageHandle button_icons[4] = {};
  ImageHandle button11_icon = 0;
  ImageHandle button12_icon = 0;
  ImageHandle cheer_images[CheerCount] = {};
  ImageHandle put_images[PutCount] = {};
  ImageHandle stroke_prompt = 0;
  ImageHandle praise_prompt = 0;
  ImageHandle push_prompt = 0;
  SoundHandle event_music = 0;

  void LoadEventStage(Kit& kit, SharedState& shared);
  bool UpdateEventStage(Kit& kit, SharedState& shared);
  void DrawEventStage(Kit& kit, const SharedState& shared);

  auto HashedFields() const {
    return std::tie(task, task_frames, success_frames, task_done, stroke_meter, stick_x, stick_y,
                    stick_x_before, stick_y_before, praise_meter, buttons_held, buttons_held_before,
                    push_window, cheer_alpha, next_cheer);
  }
  auto UnhashedFields() const {
    return std::tie(scene_images, button_icons, button11_icon, button12_icon, cheer_images,
                    put_images, stroke_prompt, praise_prompt, push_prompt, event_music);
  }

  // Starts task t afresh; the meters are cleared by the task's own first step.
  void EnterTask(EventTask t);
};

}  // namespace ostravik
