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
  std::optional<int64_t> frame_limit;  // over all of the play's parts
  std::string screenshot;              // saved after the last frame when not empty
  // The signal that asks the play to stop before its next frame, or 0; asked every frame.
  std::function<int()> stop_signal;
};

// The observers hear of each frame in the list's order, every one of them
// even when an earlier one ends the play.
int PlayGame(Kit& kit, FrameLoop& loop, InputSource& input,
             const std::vector<FrameObserver*>& observers, const PlayOptions& options,
             std::ostream& errors);

// A stretch of a play with an input source and observers of its own, such as
// a recording watched from the title: its observers hear its frames alone,
// counted from 0 at its first, and another part may follow where it stops.
struct PlayPart {
  InputSource& input;
  std::vector<FrameObserver*> observers;
  int64_t frames = 0;  // played so far
};

enum class PartEnd {
  PlayOver,  // the window closed, a signal came, the frames or the input ran out
  Stopped,   // an observer stopped the part
  Failed,    // an observer failed it and said why
};

// PlayGame in steps, for a play made of parts.
class PlayInParts {
 public:
  PlayInParts(Kit& kit, FrameLoop& loop, const PlayOptions& options, std::ostream& errors)
      : kit_(kit), loop_(loop), options_(options), errors_(errors) {}

  // False when the kit cannot start. The observers hear that the game has started.
  bool StartUp(const std::vector<FrameObserver*>& observers);
  // Plays the part's frames until its observers stop it or the play is over.
  PartEnd PlayFrames(PlayPart& part);
  // The screenshot and the kit's end; the exit code, from `result` as the
  // parts left it.
  int Finish(int result);

 private:
  int StopSignal() const;

  Kit& kit_;
  FrameLoop& loop_;
  const PlayOptions& options_;
  std::ostream& errors_;
  int64_t frames_ = 0;  // over all the parts
};

}  // namespace ostravik
