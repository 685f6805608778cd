/*
 * Feeds an InputWriter each frame's input and, after frames 300, 600 and so on, a check value;
 * FileRecorder builds its writer only at start-up.
 */
#include "frame/app/recorder.h"

namespace ostravik {

Verdict Recorder::AfterFrame(const FrameReport& frame) {
  writer_.AddFrame(frame.input());
  ++frames_;
  if (frames_ % CheckInterval == 0) writer_.AddCheck(frames_, frame.CheckValue());
  return Verdict::GoOn;
}

void FileRecorder::StartedUp() {
  writer_.emplace(out_, seed_, std::chrono::steady_clock::now, assists_());
  recorder_.emplace(*writer_);
}

void FileRecorder::Finish() {
  if (!writer_) writer_.emplace(out_, seed_);
  writer_->Finish();
}

}  // namespace ostravik
