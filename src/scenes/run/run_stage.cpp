#include "scenes/run/run_stage.h"

namespace ostravik {

// Placeholder until the scene is built: it finishes at once and draws nothing.
void RunStage::LoadRunStage(Kit&, SharedState&, int) {}
bool RunStage::UpdateRunStage(Kit&, SharedState&) { return true; }
void RunStage::DrawRunStage(Kit&, const SharedState&) {}
void RunStage::HashState(StateHash&) const {}

}  // namespace ostravik
