// The splashes the swimming hero throws up: bursts of five, more often the
// faster he swims.
#pragma once

#include <cstdint>

#include "platform/kit.h"
#include "scenes/swim/swim_stage.h"

namespace ostravik {

// Frames between bursts at this speed, or 0 when the speed is too low for any
// burst after the stage's first frame.
int32_t SplashPeriod(float speed);

// Spawns a burst at the hero if this frame is due for one.
void EmitSplashes(Kit& kit, SwimStage& stage);

}  // namespace ostravik
