// The game from start-up to its exit code, with what the command line adds
// around the frame loop: a frame limit, the trace, check points of a
// recording or a replay, and a screenshot of the last frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "frame/app/input_file.h"
#include "frame/app/timedemo.h"
#include "frame/loop/frame_loop.h"
#include "platform/kit.h"

namespace ostravik {

constexpr int64_t CheckInterval = 300;  // frames between two check points of a recording

constexpr int ExitKitFailed = -1;
constexpr int ExitClosed = 0;
constexpr int ExitFailed = 1;       // a replay check failed or an output file was not written
constexpr int ExitSignalled = 128;  // plus the number of the signal that stopped the run

struct RunOptions {
  std::optional<int64_t> frame_limit;
  std::ostream* trace = nullptr;
  InputWriter* recorder = nullptr;     // gets a check point every CheckInterval frames
  std::span<const InputCheck> checks;  // a replay's check points, verified as they come
  std::string screenshot;              // saved after the last frame when not empty
  Timedemo* timedemo = nullptr;        // gets every frame's time when set
  // The signal that asks the run to stop before its next frame, or 0; asked every frame.
  std::function<int()> stop_signal;
};

int RunGame(Kit& kit, FrameLoop& loop, const RunOptions& options, std::ostream& errors);

}  // namespace ostravik
