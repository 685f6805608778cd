/*
 * On Linux, silences libasound's error messages for as long as a QuietSoundLibrary object lives;
 * on other platforms the constructor and destructor do nothing.
 */
#include "platform/sdl/sound/quiet_sound_library.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace ostravik {

#if defined(__linux__)
namespace {

// libasound's snd_lib_error_handler_t.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void SayNothing(const char*, int, const char*, int, const char*, ...) {}

// Loaded by name, as SDL loads it: the kit does not link against it.
void SetHandler(void* library, ErrorHandler handler) {
  if (!library) return;
  auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
  if (set) set(handler);
}

}  // namespace

// The loader counts references, so this shares one libasound with whoever else opens it in the
// process, and the handler set here covers their calls too.
QuietSoundLibrary::QuietSoundLibrary() : library_(dlopen("libasound.so.2", RTLD_NOW)) {
  SetHandler(library_, SayNothing);
}

QuietSoundLibrary::~QuietSoundLibrary() {
  if (!library_) return;
  // Must come before dlclose: libasound may stay loaded through another reference.
  SetHandler(library_, nullptr);
  dlclose(library_);
}
#else
QuietSoundLibrary::QuietSoundLibrary() = default;
QuietSoundLibrary::~QuietSoundLibrary() = default;
#endif

}  // namespace ostravik
