// The bandit battle.
#pragma once

#include "frame/shared_state.h"
#include "frame/state_hash.h"
#include "platform/kit.h"

namespace ostravik {

// LoadBattle must run before the first UpdateBattle, which returns true once the hero has walked
// off after the fight.
struct Battle {
  void LoadBattle(Kit& kit, SharedState& shared);
  bool UpdateBattle(Kit& kit, SharedState& shared);
  void DrawBattle(Kit& kit, const SharedState& shared);
  void HashState(StateHash& hash) const;
};

}  // namespace ostravik
