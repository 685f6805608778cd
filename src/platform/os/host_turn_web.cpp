#include <emscripten.h>

#include "platform/os/host_turn.h"

// The page learns of it through a function it may set on Module.
// clang-format off
EM_JS(void, ostravik_tell_page_standing_still, (int still), {
  if (Module.onStandStill) Module.onStandStill(still !== 0);
});
// clang-format on

namespace ostravik {

// With Asyncify, the call stack is saved, the browser runs its queued work
// (input, drawing the canvas, sound) and the game resumes right here.
void GiveHostATurn() { emscripten_sleep(0); }

void TellHostStandingStill(bool still) { ostravik_tell_page_standing_still(still ? 1 : 0); }

}  // namespace ostravik
