// The game from start-up to its exit code: each frame takes its input from
// one source and is told to the observers once it has run. Around the frame
// loop the play adds what every play has: a frame limit, a stop on a
// signal, and a screenshot of the last frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "frame/app/frame_observer.h"
#include "frame/app/input_source.h"
#include "frame/loop/frame_loop.h"
#include "platform/kit.h"

namespace ostravik {

constexpr int ExitKitFailed = -1;
constexpr int ExitClosed = 0;
constexpr int ExitFailed = 1;       // a replay check failed or an output file was not written
constexpr int ExitSignalled = 128;  // plus the number of the signal that stopped the play

struct PlayOptions {
  std::optional<int64_t> frame_limit;
  std::string screenshot;  // saved after the last frame when not empty
  // The signal that asks the play to stop before its next frame, or 0; asked every frame.
  std::function<int()> stop_signal;
};

// The observers hear of each frame in the list's order, every one of them
// even when an earlier one ends the play.
int PlayGame(Kit& kit, FrameLoop& loop, InputSource& input,
             const std::vector<FrameObserver*>& observers, const PlayOptions& options,
             std::ostream& errors);

}  // namespace ostravik
