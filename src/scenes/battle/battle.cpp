#include "scenes/battle/battle.h"

namespace ostravik {

// Placeholder until the scene is built: it finishes at once and draws nothing.
void Battle::LoadBattle(Kit&, SharedState&) {}
bool Battle::UpdateBattle(Kit&, SharedState&) { return true; }
void Battle::DrawBattle(Kit&, const SharedState&) {}
void Battle::HashState(StateHash&) const {}

}  // namespace ostravik
