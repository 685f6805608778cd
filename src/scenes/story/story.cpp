#include "scenes/story/story.h"

namespace ostravik {

// Placeholder until the scene is built: it finishes at once and draws nothing.
void Story::LoadStory(Kit&, SharedState&) {}
bool Story::UpdateStory(Kit&, SharedState&) { return true; }
void Story::DrawStory(Kit&, const SharedState&) {}
void Story::HashState(StateHash&) const {}

}  // namespace ostravik
