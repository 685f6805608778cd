// The event stage.
#pragma once

#include "frame/shared_state.h"
#include "frame/state_hash.h"
#include "platform/kit.h"

namespace ostravik {

struct EventStage {
  void LoadEventStage(Kit& kit, SharedState& shared);
  bool UpdateEventStage(Kit& kit, SharedState& shared);
  void DrawEventStage(Kit& kit, const SharedState& shared);
  void HashState(StateHash& hash) const;
};

}  // namespace ostravik
