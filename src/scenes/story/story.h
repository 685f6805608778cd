// The five story pages shown before the first stage.
#pragma once

#include "frame/shared_state.h"
#include "frame/state_hash.h"
#include "platform/kit.h"

namespace ostravik {

struct Story {
  void LoadStory(Kit& kit, SharedState& shared);
  bool UpdateStory(Kit& kit, SharedState& shared);
  void DrawStory(Kit& kit, const SharedState& shared);
  void HashState(StateHash& hash) const;
};

}  // namespace ostravik
