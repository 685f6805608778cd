#include <algorithm>
#include <cmath>

#include "scenes/event/event_stage.h"

namespace ostravik {

namespace {

constexpr float StrokeGoal = 100000.0f;
constexpr float PraiseGoal = 100.0f;
constexpr float PraisePerPress = 5.0f;
constexpr int CheerFadePerStep = 8;
constexpr PadBits PushButtons = 0x4000 | 0x8000;  // buttons 11 and 12
constexpr int32_t PushAttemptSteps = 10;
constexpr int32_t FinaleDoneAfter = 90;
// Steps a done task lingers before the next one begins.
constexpr int32_t StrokeSuccessSteps = 40;
constexpr int32_t PraiseSuccessSteps = 30;
constexpr int32_t PushSuccessSteps = 20;

// How far the stick moved since the last reading, in the mixed precisions
// the meter has always been filled with.
float StickTravel(const EventStage& s) {
  const float dx = static_cast<float>(s.stick_x - s.stick_x_before);
  const float dy = static_cast<float>(s.stick_y - s.stick_y_before);
  const float dy2 = static_cast<float>(static_cast<double>(dy) * dy);
  const float dx2 = static_cast<float>(static_cast<double>(dx) * dx);
  return static_cast<float>(std::sqrt(static_cast<double>(dy2 + dx2)));
}

float Decay(float meter, double divisor) {
  return static_cast<float>(static_cast<double>(meter) / divisor);
}

void StepStroke(EventStage& s, Kit& kit) {
  if (!s.task_done[TaskStroke]) {
    if (s.task_frames == 1) s.stroke_meter = 0;
    // Starting over still reads the stick in this step; the meter is cleared in the next.
    if (s.task_frames >= task_time_limits[TaskStroke]) s.EnterTask(TaskStroke);
    s.stick_x_before = s.stick_x;
    s.stick_y_before = s.stick_y;
    kit.ReadPadStick(&s.stick_x, &s.stick_y, 1);
    s.stroke_meter += StickTravel(s);
    if (s.stroke_meter >= StrokeGoal) {
      s.task_done[TaskStroke] = true;
    } else {
      s.stroke_meter = Decay(s.stroke_meter, 1.003);
    }
  }
  if (s.success_frames >= StrokeSuccessSteps) s.EnterTask(TaskPraise);
}

void StepCheers(EventStage& s) {
  for (int32_t& alpha : s.cheer_alpha) alpha = std::max(0, alpha - CheerFadePerStep);
  const int interval = static_cast<int>(1000.0f / (s.praise_meter + 1.0f));
  if (s.task_frames % interval == 0) {
    s.cheer_alpha[s.next_cheer] = 255;
    s.next_cheer = (s.next_cheer + 1) % CheerCount;
  }
}

void ReadPraiseButtons(EventStage& s, Kit& kit) {
  for (int i = 0; i < 4; ++i) {
    s.buttons_held_before[i] = s.buttons_held[i];
    s.buttons_held[i] = (kit.ReadPadButtons(1) & praise_button_masks[i]) != 0;
    if (s.buttons_held[i] && !s.buttons_held_before[i]) {
      s.praise_meter = std::min(PraiseGoal, s.praise_meter + PraisePerPress);
    }
  }
}

void StepPraise(EventStage& s, Kit& kit) {
  StepCheers(s);
  if (!s.task_done[TaskPraise]) {
    if (s.task_frames == 1) s.praise_meter = 0;
    // Back to stroking; the rest of this step still works the praise meter.
    if (s.task_frames >= task_time_limits[TaskPraise]) s.EnterTask(TaskStroke);
    ReadPraiseButtons(s, kit);
    if (s.praise_meter >= PraiseGoal) {
      s.task_done[TaskPraise] = true;
    } else {
      s.praise_meter = Decay(s.praise_meter, 1.015);
    }
  }
  if (s.success_frames >= PraiseSuccessSteps) s.EnterTask(TaskPush);
}

// After a fall-back to another task the attempt below still runs; what it
// leaves (push_window 1, a stray task_done) waits for the next visit, whose
// EnterTask clears the latter.
void StepPush(EventStage& s, Kit& kit) {
  if (!s.task_done[TaskPush]) {
    if (s.task_frames >= task_time_limits[TaskPush]) {
      s.EnterTask(TaskPraise);
      s.push_window = 0;
    }
    if (s.push_window > 0) s.push_window += 1;
    if (s.push_window > PushAttemptSteps) {
      s.EnterTask(TaskStroke);
      s.push_window = 0;
    }
    if (s.push_window == 0 && (kit.ReadPadButtons(1) & PushButtons) != 0) s.push_window = 1;
    if (s.push_window > 0 && (kit.ReadPadButtons(1) & PushButtons) == PushButtons) {
      s.task_done[TaskPush] = true;
      s.push_window = 0;
    }
  }
  if (s.success_frames >= PushSuccessSteps) s.EnterTask(TaskFinale);
}

// True once the closing animation has run its course.
bool StepFinale(EventStage& s, Kit& kit) {
  if (s.task_frames >= FinaleDoneAfter) s.task_done[TaskFinale] = true;
  if (s.success_frames >= task_time_limits[TaskFinale]) {
    kit.HaltSound(s.event_music);
    return true;
  }
  return false;
}

}  // namespace

void EventStage::EnterTask(EventTask t) {
  task = t;
  task_frames = 0;
  success_frames = 0;
  task_done[t] = false;
}

bool EventStage::UpdateEventStage(Kit& kit, SharedState& shared) {
  if (kit.IsSoundPlaying(event_music) == 0) kit.StartSound(event_music, PlayOnce, 1);
  if (shared.time_left == 1) kit.HaltSound(event_music);

  switch (task) {
    case TaskStroke:
      StepStroke(*this, kit);
      break;
    case TaskPraise:
      StepPraise(*this, kit);
      break;
    case TaskPush:
      StepPush(*this, kit);
      break;
    case TaskFinale:
      if (StepFinale(*this, kit)) return true;
      break;
  }

  task_frames += 1;
  if (task_done[task]) success_frames += 1;
  return false;
}

}  // namespace ostravik
