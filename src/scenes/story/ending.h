// The ending with its staff roll.
#pragma once

#include "frame/shared_state.h"
#include "frame/state_hash.h"
#include "platform/kit.h"

namespace ostravik {

struct Ending {
  void LoadEnding(Kit& kit, SharedState& shared);
  bool UpdateEnding(Kit& kit, SharedState& shared);
  void DrawEnding(Kit& kit, const SharedState& shared);
  void HashState(StateHash& hash) const;
};

}  // namespace ostravik
