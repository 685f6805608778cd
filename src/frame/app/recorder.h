// Writes a play down as it goes: each frame's input as the game read it and,
// every CheckInterval frames, the check value.
#pragma once

#include <cstdint>

#include "frame/app/frame_observer.h"
#include "frame/app/input_file.h"

namespace ostravik {

constexpr int64_t CheckInterval = 300;  // frames between two check points of a recording

class Recorder final : public FrameObserver {
 public:
  // Frames count from the first one the recorder hears of: a recording
  // begun later replays on its own from there.
  explicit Recorder(InputWriter& writer) : writer_(writer) {}

  Verdict AfterFrame(const FrameReport& frame) override;

  int64_t frames() const { return frames_; }  // written so far

 private:
  InputWriter& writer_;
  int64_t frames_ = 0;
};

}  // namespace ostravik
