#include "scenes/event/event_stage.h"

namespace ostravik {

// Placeholder until the scene is built: it finishes at once and draws nothing.
void EventStage::LoadEventStage(Kit&, SharedState&) {}
bool EventStage::UpdateEventStage(Kit&, SharedState&) { return true; }
void EventStage::DrawEventStage(Kit&, const SharedState&) {}
void EventStage::HashState(StateHash&) const {}

}  // namespace ostravik
