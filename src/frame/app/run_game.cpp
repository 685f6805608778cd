/*
 * Runs the game from start-up to its exit code. Each pass of the loop plays one frame in a fixed
 * order: start, trace, scene steps, present or skip, timing, check points. A check point is a hash
 * of the loop's state taken once the frame has been counted, so the one at 300 describes what 300
 * frames have left behind. The frame limit, the stop signal and the window are asked only between
 * frames, so a frame that has begun runs whole.
 */
#include "frame/app/run_game.h"

namespace ostravik {

namespace {

uint64_t HashOf(const FrameLoop& loop) {
  StateHash hash;
  loop.HashState(hash);
  return hash.Value();
}

// Prints a line for the first frame of every visit to a scene.
class Tracer {
 public:
  explicit Tracer(std::ostream* out) : out_(out) {}

  void Frame(int64_t frame, const FrameState& state) {
    if (out_ != nullptr && (frame == 0 || state.scene != last_)) {
      *out_ << frame << ' ' << SceneName(state.scene) << ' ' << state.shared.time_left << '\n';
    }
    last_ = state.scene;
  }

 private:
  std::ostream* out_;
  Scene last_ = Scene::SceneTitle;
};

// The check points after `frames` frames; false at a failed replay check.
bool Check(int64_t frames, const FrameLoop& loop, const RunOptions& options,
           std::span<const InputCheck>& checks, std::ostream& errors) {
  if (options.recorder != nullptr && frames % CheckInterval == 0) {
    options.recorder->AddCheck(frames, HashOf(loop));
  }
  // Only the front check is compared, so the checks must come in ascending frame order, with
  // frames counted from 1.
  if (checks.empty() || checks.front().frame != frames) return true;
  const uint64_t expected = checks.front().value;
  checks = checks.subspan(1);
  if (HashOf(loop) == expected) return true;
  errors << "replay: the game's state differs from the recording at frame " << frames << '\n';
  return false;
}

int StopSignal(const RunOptions& options) {
  return options.stop_signal ? options.stop_signal() : 0;
}

}  // namespace

int RunGame(Kit& kit, FrameLoop& loop, const RunOptions& options, std::ostream& errors) {
  if (!loop.StartUp(kit)) return ExitKitFailed;
  Tracer tracer(options.trace);
  std::span<const InputCheck> checks = options.checks;
  int result = ExitClosed;
  int64_t frames = 0;
  auto begun = Timedemo::Clock::now();
  while (!(options.frame_limit && frames >= *options.frame_limit) && StopSignal(options) == 0 &&
         kit.PumpWindowMessages() == 0) {
    loop.StartFrame(kit);
    // PlayScene may already move on to the next scene, so the scene to be timed is noted before
    // it.
    const Scene scene = loop.state().scene;
    tracer.Frame(frames, loop.state());
    loop.PlayScene(kit);
    if (loop.ShowsFrame()) {
      kit.PresentFrame();
    } else {
      kit.EndUnshownFrame();
    }
    if (options.timedemo != nullptr) {
      const auto ended = Timedemo::Clock::now();
      options.timedemo->Frame(scene, begun, ended);
      begun = ended;
      // The wait for decoding falls between two clock readings and is charged to no frame, as
      // begun moves past it.
      if (frames == 0) {
        kit.FinishLoading();
        begun = Timedemo::Clock::now();
        options.timedemo->LoadingFinished(begun);
      }
    }
    ++frames;
    if (!Check(frames, loop, options, checks, errors)) {
      result = ExitFailed;
      break;
    }
  }
  // A failed replay check keeps its own exit code; otherwise signal 2, for example, gives 128 + 2
  // = 130.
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
