#include "scenes/story/ending.h"

namespace ostravik {

// Placeholder until the scene is built: it finishes at once and draws nothing.
void Ending::LoadEnding(Kit&, SharedState&) {}
bool Ending::UpdateEnding(Kit&, SharedState&) { return true; }
void Ending::DrawEnding(Kit&, const SharedState&) {}
void Ending::HashState(StateHash&) const {}

}  // namespace ostravik
