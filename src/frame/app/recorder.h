// Writes a play down as it goes: each frame's input as the game read it and,
// every CheckInterval frames, the check value.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>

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

// The recording --record asks for: its header names the assists in force
// once the kit has started, which is when the player's settings are known.
class FileRecorder final : public FrameObserver {
 public:
  FileRecorder(std::ostream& out, std::optional<uint32_t> seed, std::function<Assists()> assists)
      : out_(out), seed_(seed), assists_(std::move(assists)) {}

  void StartedUp() override;
  Verdict AfterFrame(const FrameReport& frame) override { return recorder_->AfterFrame(frame); }
  // Writes what is still pending; a play that never started leaves the header alone.
  void Finish();

 private:
  std::ostream& out_;
  std::optional<uint32_t> seed_;
  std::function<Assists()> assists_;
  std::optional<InputWriter> writer_;
  std::optional<Recorder> recorder_;
};

}  // namespace ostravik
