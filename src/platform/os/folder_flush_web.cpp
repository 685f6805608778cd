#include <emscripten.h>

#include "platform/os/folder_flush.h"

namespace ostravik {

// The page mounts the player's home folder on IndexedDB before the game
// starts; writing it back is asynchronous and finishes after this returns.
// When the browser refuses it, the page tells the player once; a page
// without that means of telling gets the error printed.
void FlushFolder(const std::filesystem::path&) {
  EM_ASM({
    FS.syncfs(
        false, function(error) {
          if (!error) return;
          if (Module.savedFilesNotKept)
            Module.savedFilesNotKept(error);
          else
            err('ostravik: the saved files could not be kept in the browser: ' + error);
        });
  });
}

}  // namespace ostravik
