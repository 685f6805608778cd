#include "frame/app/recorder.h"

namespace ostravik {

Verdict Recorder::AfterFrame(const FrameReport& frame) {
  writer_.AddFrame(frame.input());
  ++frames_;
  if (frames_ % CheckInterval == 0) writer_.AddCheck(frames_, frame.CheckValue());
  return Verdict::GoOn;
}

void FileRecorder::StartedUp() {
  named_ = assists_();
  writer_.emplace(out_, seed_, std::chrono::steady_clock::now, named_);
  recorder_.emplace(*writer_);
}

Verdict FileRecorder::AfterFrame(const FrameReport& frame) {
  const Assists used = EitherAssists(named_, assists_());
  if (used != named_) {
    writer_->AddAssists(used);
    named_ = used;
  }
  return recorder_->AfterFrame(frame);
}

void FileRecorder::Finish() {
  if (!writer_) writer_.emplace(out_, seed_);
  writer_->Finish();
}

}  // namespace ostravik
