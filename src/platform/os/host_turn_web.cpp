#include <emscripten.h>

#include "platform/os/host_turn.h"

namespace ostravik {

// With Asyncify, the call stack is saved, the browser runs its queued work
// (input, drawing the canvas, sound) and the game resumes right here.
void GiveHostATurn() { emscripten_sleep(0); }

void TellHostAPictureIsShown() {
  static bool told = false;
  if (told) return;
  told = true;
  EM_ASM({
    if (Module.onFirstPicture) Module.onFirstPicture();
  });
}

}  // namespace ostravik
