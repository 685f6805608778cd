/*
 * Walks through the check points in step with the frames and fails on a mismatch.
 */
#include "frame/app/check_verifier.h"

namespace ostravik {

Verdict CheckVerifier::AfterFrame(const FrameReport& frame) {
  const int64_t frames = frame.frames_played();
  // Only the front check is looked at, so the checks must come in rising frame order.
  if (checks_.empty() || checks_.front().frame != frames) return Verdict::GoOn;
  const uint64_t expected = checks_.front().value;
  checks_ = checks_.subspan(1);
  if (frame.CheckValue() == expected) return Verdict::GoOn;
  errors_ << "replay: the game's state differs from the recording at frame " << frames << '\n';
  return Verdict::Fail;
}

}  // namespace ostravik
