// SIGINT, SIGTERM and SIGHUP (where the system has them) ask the game to stop: the frame loop ends
// at its next frame, so the recording and the screenshot are written whole, and the process exits
// with 128 + the signal's number.
#pragma once

namespace ostravik {

// Installs the handlers for as long as it lives, and puts back the ones
// before it. The handlers only note the signal; a second one of a kind,
// arriving before the loop has stopped, acts as if the game had none.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The number of the first signal caught since the handlers were installed, or 0.
  static int Caught();
};

}  // namespace ostravik
