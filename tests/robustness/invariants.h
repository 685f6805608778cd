// What must hold of the game's state after every frame, whatever the input:
// indices within their tables, timers and meters within their ranges, and
// positions that are numbers.
#pragma once

#include <string>

#include "frame/loop/game_state.h"

namespace ostravik {

// Empty when everything holds, else the first broken rule.
std::string BrokenInvariant(const GameState& game);

}  // namespace ostravik
