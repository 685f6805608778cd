// What watches a play: each observer hears of every frame once it has run,
// and may end the play there.
#pragma once

#include <cstdint>
#include <optional>

#include "frame/loop/frame_loop.h"
#include "platform/kit.h"

namespace ostravik {

// One frame that has just run.
class FrameReport {
 public:
  FrameReport(int64_t frame, Scene scene, int32_t time_left, const FrameInput& input,
              const FrameLoop& loop)
      : frame_(frame), scene_(scene), time_left_(time_left), input_(input), loop_(loop) {}

  // Counting from 0 at the play's first frame.
  int64_t frame() const { return frame_; }
  // The frames played so far, this one included.
  int64_t frames_played() const { return frame_ + 1; }
  // The scene whose steps ran, and time_left as its update step saw it.
  Scene scene() const { return scene_; }
  int32_t time_left() const { return time_left_; }
  // The input the game read.
  const FrameInput& input() const { return input_; }
  // The loop's state as the frame left it: what the next frame begins with.
  const FrameState& state() const { return loop_.state(); }
  // The game's state hash as the frame left it: the check value that a
  // recording writes and a replay compares. Worked out once, when first asked.
  uint64_t CheckValue() const;

 private:
  int64_t frame_;
  Scene scene_;
  int32_t time_left_;
  const FrameInput& input_;
  const FrameLoop& loop_;
  mutable std::optional<uint64_t> check_value_;
};

enum class Verdict {
  GoOn,
  Stop,  // the play ends after this frame, as when the window closes
  Fail,  // the play ends after this frame with ExitFailed; the observer has said why
};

class FrameObserver {
 public:
  virtual ~FrameObserver() = default;

  // Once the game has started up, before its first frame.
  virtual void StartedUp() {}
  virtual Verdict AfterFrame(const FrameReport& frame) = 0;
};

}  // namespace ostravik
