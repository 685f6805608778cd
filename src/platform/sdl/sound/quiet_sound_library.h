// While SDL looks for a sound device, libasound prints its own lines (eight
// of them when the machine has no sound card) before SDL can say anything:
// for that long its error handler is one that says nothing, and the kit says
// in one line of its own that there is no sound.
#pragma once

namespace ostravik {

class QuietSoundLibrary {
 public:
  // Does nothing where libasound is not installed (or not the system's).
  QuietSoundLibrary();
  // Gives libasound back its own handler.
  ~QuietSoundLibrary();
  QuietSoundLibrary(const QuietSoundLibrary&) = delete;
  QuietSoundLibrary& operator=(const QuietSoundLibrary&) = delete;

 private:
  // libasound, where the system has it; there is none in a browser.
  [[maybe_unused]] void* library_ = nullptr;
};

}  // namespace ostravik
