/*
 * Plays recorded spans one frame at a time, then gives empty input or asks a second source.
 */
#include "frame/app/input_source.h"

namespace ostravik {

FrameInput ReplayInput::Next() {
  // A loop rather than a single step, so spans with a count of 0 are passed over.
  while (span_ < spans_.size() && used_ == spans_[span_].count) {
    ++span_;
    used_ = 0;
  }
  if (span_ == spans_.size()) return AfterTheEnd();
  ++used_;
  ++played_;
  return spans_[span_].input;
}

FrameInput ReplayInput::AfterTheEnd() {
  if (after_ == nullptr) return {};
  if (!handed_over_) {
    *said_ << "replay: the input ends after frame " << played_
           << "; the controller and keyboard take over\n";
    handed_over_ = true;
  }
  return after_->Next();
}

}  // namespace ostravik
