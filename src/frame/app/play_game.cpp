#include "frame/app/play_game.h"

namespace ostravik {

namespace {

int StopSignal(const PlayOptions& options) {
  return options.stop_signal ? options.stop_signal() : 0;
}

// The gravest of the observers' verdicts.
Verdict Tell(const std::vector<FrameObserver*>& observers, const FrameReport& frame) {
  Verdict verdict = Verdict::GoOn;
  for (FrameObserver* observer : observers) {
    const Verdict heard = observer->AfterFrame(frame);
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
  if (!loop.StartUp(kit)) return ExitKitFailed;
  for (FrameObserver* observer : observers) observer->StartedUp();
  int result = ExitClosed;
  int64_t frames = 0;
  while (!(options.frame_limit && frames >= *options.frame_limit) && StopSignal(options) == 0 &&
         !input.Ended() && kit.PumpWindowMessages() == 0) {
    const FrameInput frame_input = input.Next();
    kit.UseFrameInput(frame_input);
    loop.StartFrame(kit);
    const Scene scene = loop.state().scene;
    const int32_t time_left = loop.state().shared.time_left;
    loop.PlayScene(kit);
    if (loop.ShowsFrame()) {
      kit.PresentFrame();
    } else {
      kit.EndUnshownFrame();
    }
    const Verdict verdict = Tell(observers, {frames, scene, time_left, frame_input, loop});
    ++frames;
    if (verdict == Verdict::Fail) result = ExitFailed;
    if (verdict != Verdict::GoOn) break;
  }
  if (const int signal = StopSignal(options); signal != 0 && result == ExitClosed) {
    result = ExitSignalled + signal;
  }
  // Presenting leaves the back buffer as the last frame drew it.
  if (!options.screenshot.empty() && frames == 0) {
    errors << "ostravik: no frame was drawn, so there is no screenshot " << options.screenshot
           << '\n';
    if (result == ExitClosed) result = ExitFailed;
  } else if (!options.screenshot.empty() && !kit.SaveScreenshot(options.screenshot.c_str())) {
    errors << "cannot save the screenshot " << options.screenshot << '\n';
    if (result == ExitClosed) result = ExitFailed;
  }
  kit.KitEnd();
  return result;
}

}  // namespace ostravik
