#include <algorithm>
#include <cmath>

#include "scenes/event/event_stage.h"

namespace ostravik {

namespace {

constexpr Color Green = PackColor(0, 255, 0);
constexpr Color Black = PackColor(0, 0, 0);
constexpr int TimeBarCentre = 320;

// A prompt fades in over `frames` steps when its task begins and out over as
// many after success.
int PromptAlpha(const EventStage& s, EventTask t, int frames) {
  if (!s.task_done[t]) return std::min(255, s.task_frames * 255 / frames);
  return std::max(0, 255 - s.success_frames * 255 / frames);
}

// Shrinks from the full half-widths to nothing at the task's limit; past the
// limit both edges cross over and the bar grows again from the middle.
void DrawTimeBar(Kit& kit, const EventStage& s, int left_half, int right_half, int top) {
  const int32_t limit = task_time_limits[s.task];
  kit.PaintBox(TimeBarCentre + (s.task_frames - limit) * left_half / limit, top,
               TimeBarCentre + (limit - s.task_frames) * right_half / limit, top + 10, Green, 1);
}

// Phase of a swaying or breathing motion; the frame count is doubled in
// single precision before the rest is worked in double.
double Wave(const EventStage& s, double rate) {
  const float t = static_cast<float>(s.task_frames) * 2.0f;
  return std::sin(static_cast<double>(t) * 3.14159 * rate);
}

void DrawStroke(Kit& kit, const EventStage& s) {
  const bool done = s.task_done[TaskStroke];
  kit.BlitImage(0, 0, s.scene_images[TaskStroke], 0);
  kit.SetBlend(BlendAlpha, PromptAlpha(s, TaskStroke, 20));
  kit.BlitImage(static_cast<int>(Wave(s, 0.1) * 10 + 157), 64, s.stroke_prompt, 1);
  const int meter_end = static_cast<int>(s.stroke_meter * 326.0f / 100000.0f + 157.0f);
  kit.PaintBox(157, 104, meter_end, 124, done ? PackColor(255, 255, 0) : PackColor(255, 230, 215),
               1);
  DrawTimeBar(kit, s, 163, 163, 125);
  kit.SetBlend(BlendNone, 0);
}

void DrawPraise(Kit& kit, const EventStage& s) {
  const bool done = s.task_done[TaskPraise];
  kit.BlitImage(0, 0, s.scene_images[TaskPraise], 0);
  for (int i = 0; i < CheerCount; ++i) {
    kit.SetBlend(BlendAlpha, s.cheer_alpha[i]);
    kit.BlitImage(0, 0, s.cheer_images[i], 1);
  }
  kit.SetBlend(BlendAlpha, PromptAlpha(s, TaskPraise, 15));
  kit.BlitImage(159, 64, s.praise_prompt, 1);
  const int meter_end = static_cast<int>(s.praise_meter * 322.0f / 100.0f + 159.0f);
  kit.PaintBox(159, 125, meter_end, 145, done ? PackColor(255, 0, 246) : PackColor(236, 255, 107),
               1);
  DrawTimeBar(kit, s, 161, 163, 146);
  const double pulse = Wave(s, 0.2) * 0.03 + 0.3;
  for (int i = 0; i < 4; ++i) {
    kit.BlitImagePivoted(230 + 60 * i, 240, 100, 100, pulse, 0, s.button_icons[i], 1, 0);
  }
  kit.SetBlend(BlendNone, 0);
}

void DrawPush(Kit& kit, const EventStage& s) {
  const bool done = s.task_done[TaskPush];
  kit.BlitImage(0, 0, s.scene_images[TaskPush], 0);
  kit.SetBlend(BlendAlpha, PromptAlpha(s, TaskPush, 10));
  kit.BlitImage(160, 64, s.push_prompt, 1);
  const float scale = done ? static_cast<float>(s.success_frames) / 5.0f + 1.0f : 1.0f;
  kit.BlitImagePivoted(170, 240, 100, 100, scale, 0, s.button11_icon, 1, 0);
  kit.BlitImagePivoted(470, 240, 100, 100, scale, 0, s.button12_icon, 1, 0);
  DrawTimeBar(kit, s, 160, 160, 146);
  // Past ten steps the opacity overshoots 255 and the kit caps it.
  kit.SetBlend(BlendAlpha, static_cast<int>(static_cast<float>(s.success_frames) * 255.0f / 10.0f));
  kit.PaintBox(0, 0, 640, 480, Black, 1);
  kit.SetBlend(BlendNone, 0);
}

void DrawFinale(Kit& kit, const EventStage& s) {
  const bool done = s.task_done[TaskFinale];
  kit.SetBlend(BlendAlpha, done ? std::max(0, (30 - s.success_frames) * 255 / 30) : 255);
  kit.BlitImage(0, 0, s.scene_images[TaskFinale], 0);
  kit.SetBlend(BlendAlpha, std::max(0, (60 - s.task_frames) * 255 / 60));
  kit.PaintBox(0, 0, 640, 480, Black, 1);
  kit.SetBlend(BlendNone, 0);
  if (done) kit.BlitImage(0, 0, s.put_images[std::min(PutCount - 1, s.success_frames / 10)], 0);
}

}  // namespace

void EventStage::DrawEventStage(Kit& kit, const SharedState&) {
  switch (task) {
    case TaskStroke:
      DrawStroke(kit, *this);
      break;
    case TaskPraise:
      DrawPraise(kit, *this);
      break;
    case TaskPush:
      DrawPush(kit, *this);
      break;
    case TaskFinale:
      DrawFinale(kit, *this);
      break;
  }
}

}  // namespace ostravik
