/*
 * Runs a play from start-up to exit code. PlayGame calls StartUp, PlayFrames and Finish in that
 * order on a PlayInParts; a play of several parts repeats the middle step, with frames_ running on
 * across parts. Each frame's input goes from the source to the kit, the loop plays the scene, and
 * the observers' joint verdict decides whether to go on.
 */
#include "frame/app/play_game.h"

namespace ostravik {

namespace {

// The gravest of the observers' verdicts.
Verdict Tell(const std::vector<FrameObserver*>& observers, const FrameReport& frame) {
  Verdict verdict = Verdict::GoOn;
  for (FrameObserver* observer : observers) {
    const Verdict heard = observer->AfterFrame(frame);
    // Stop replaces only GoOn and Fail replaces anything, so Fail followed by Stop stays Fail.
    if (heard == Verdict::Fail || (heard == Verdict::Stop && verdict == Verdict::GoOn)) {
      verdict = heard;
    }
  }
  return verdict;
}

}  // namespace

int PlayGame(Kit& kit, FrameLoop& loop, InputSource& input,
             const std::vector<FrameObserver*>& observers, const PlayOptions& options,
             std::ostream& errors) {
  PlayInParts play(kit, loop, options, errors);
  if (!play.StartUp(observers)) return ExitKitFailed;
  PlayPart part{input, observers};
  return play.Finish(play.PlayFrames(part) == PartEnd::Failed ? ExitFailed : ExitClosed);
}

int PlayInParts::StopSignal() const { return options_.stop_signal ? options_.stop_signal() : 0; }

bool PlayInParts::StartUp(const std::vector<FrameObserver*>& observers) {
  if (!loop_.StartUp(kit_)) return false;
  for (FrameObserver* observer : observers) observer->StartedUp();
  return true;
}

PartEnd PlayInParts::PlayFrames(PlayPart& part) {
  // The pump comes last, so no messages are taken for a frame that the limit, a signal or the
  // input's end already rules out.
  while (!(options_.frame_limit && frames_ >= *options_.frame_limit) && StopSignal() == 0 &&
         !part.input.Ended() && kit_.PumpWindowMessages() == 0) {
    const FrameInput frame_input = part.input.Next();
    kit_.UseFrameInput(frame_input);
    loop_.StartFrame(kit_);
    // Scene and time_left are copied before PlayScene, which may change them; the report needs the
    // values the frame began with.
    const Scene scene = loop_.state().scene;
    const int32_t time_left = loop_.state().shared.time_left;
    loop_.PlayScene(kit_);
    if (loop_.ShowsFrame()) {
      kit_.PresentFrame();
    } else {
      kit_.EndUnshownFrame();
    }
    const Verdict verdict =
        Tell(part.observers, {part.frames, scene, time_left, frame_input, loop_});
    // Counted after the observers have heard, so a part's first frame is reported as 0.
    ++part.frames;
    ++frames_;
    if (verdict == Verdict::Fail) return PartEnd::Failed;
    if (verdict == Verdict::Stop) return PartEnd::Stopped;
  }
  return PartEnd::PlayOver;
}

int PlayInParts::Finish(int result) {
  if (const int signal = StopSignal(); signal != 0 && result == ExitClosed) {
    // Signal 2 gives 130; a result that is already a failure is kept.
    result = ExitSignalled + signal;
  }
  // Presenting leaves the back buffer as the last frame drew it.
  if (!options_.screenshot.empty() && frames_ == 0) {
    errors_ << "ostravik: no frame was drawn, so there is no screenshot " << options_.screenshot
            << '\n';
    if (result == ExitClosed) result = ExitFailed;
  } else if (!options_.screenshot.empty() && !kit_.SaveScreenshot(options_.screenshot.c_str())) {
    errors_ << "cannot save the screenshot " << options_.screenshot << '\n';
    if (result == ExitClosed) result = ExitFailed;
  }
  kit_.KitEnd();
  return result;
}

}  // namespace ostravik
