// What the frame loop shares with every scene step.
#pragma once

#include <cstdint>

#include "common/std_random.h"
#include "platform/kit.h"

namespace ostravik {

constexpr int32_t CountdownFrames = 10800;  // three minutes at 60 frames per second

struct SharedState {
  // The countdown of the stages. A stage's update step sees the value before
  // the frame's decrement, its draw step the value after it.
  int32_t time_left = CountdownFrames;
  // Controller 1 as read at the top of the frame.
  PadBits pad_state = 0;
  // The standard library generator: seeded by the event stage's load step,
  // drawn from by the swimming stage.
  StdRandom std_random;
};

}  // namespace ostravik
