// The swimming stage.
#pragma once

#include "frame/shared_state.h"
#include "frame/state_hash.h"
#include "platform/kit.h"

namespace ostravik {

struct SwimStage {
  void LoadSwimStage(Kit& kit, SharedState& shared);
  bool UpdateSwimStage(Kit& kit, SharedState& shared);
  void DrawSwimStage(Kit& kit, const SharedState& shared);
  void HashState(StateHash& hash) const;
};

}  // namespace ostravik
