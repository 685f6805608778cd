// The running stage, shared by the three running scenes.
#pragma once

#include "frame/shared_state.h"
#include "frame/state_hash.h"
#include "platform/kit.h"

namespace ostravik {

struct RunStage {
  void LoadRunStage(Kit& kit, SharedState& shared, int variant);
  bool UpdateRunStage(Kit& kit, SharedState& shared);
  void DrawRunStage(Kit& kit, const SharedState& shared);
  void HashState(StateHash& hash) const;
};

}  // namespace ostravik
