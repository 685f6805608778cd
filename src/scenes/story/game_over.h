// The game-over screen after a time-out.
#pragma once

#include "frame/shared_state.h"
#include "frame/state_hash.h"
#include "platform/kit.h"

namespace ostravik {

struct GameOver {
  void LoadGameOver(Kit& kit, SharedState& shared);
  bool UpdateGameOver(Kit& kit, SharedState& shared);
  void DrawGameOver(Kit& kit, const SharedState& shared);
  void HashState(StateHash& hash) const;
};

}  // namespace ostravik
