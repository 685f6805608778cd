// A loaded event stage on the recording kit, for the stage's tests.
#pragma once

#include "common/shared_state.h"
#include "scenes/event/event_stage.h"
#include "support/recording_kit.h"

namespace ostravik {

struct EventHarness {
  testing::RecordingKit kit;
  SharedState shared;
  EventStage stage;

  EventHarness() {
    stage.LoadEventStage(kit, shared);
    kit.ClearLog();
  }

  bool Step() { return stage.UpdateEventStage(kit, shared); }

  // The state the first step of task t finds: entered, and advanced by the tail.
  void Begin(EventTask t) {
    stage.EnterTask(t);
    stage.task_frames = 1;
  }
};

}  // namespace ostravik
