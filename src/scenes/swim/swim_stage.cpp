#include "scenes/swim/swim_stage.h"

namespace ostravik {

// Placeholder until the scene is built: it finishes at once and draws nothing.
void SwimStage::LoadSwimStage(Kit&, SharedState&) {}
bool SwimStage::UpdateSwimStage(Kit&, SharedState&) { return true; }
void SwimStage::DrawSwimStage(Kit&, const SharedState&) {}
void SwimStage::HashState(StateHash&) const {}

}  // namespace ostravik
