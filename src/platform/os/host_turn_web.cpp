#include <emscripten.h>

#include "platform/os/host_turn.h"

namespace ostravik {

// With Asyncify, the call stack is saved, the browser runs its queued work
// (input, drawing the canvas, sound) and the game resumes right here.
void GiveHostATurn() { emscripten_sleep(0); }

void TellHostStandingStill(bool still) {
  // clang-format off
  EM_ASM({ if (Module.onStandStill) Module.onStandStill($0 !== 0); }, still);
  // clang-format on
}

}  // namespace ostravik
