#include "frame/app/run_game.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/input_kits.h"
#include "frame/loop/fake_scenes.h"

namespace ostravik {
namespace {

using testing::FakeGame;
using testing::InputFrame;
using Lines = std::vector<std::string>;

// Needs count to be no larger than lines.size(); a larger count would put the first iterator
// before begin().
Lines Tail(const Lines& lines, size_t count) {
  return Lines(lines.end() - static_cast<std::ptrdiff_t>(count), lines.end());
}

TEST(RunGameTest, EndsWithMinusOneAndNothingElseWhenTheKitCannotStart) {
  FakeGame game;
  game.kit.init_result = -1;
  std::ostringstream errors;
  EXPECT_EQ(RunGame(game.kit, game.loop, {}, errors), ExitKitFailed);
  EXPECT_EQ(game.trail.Lines(),
            (Lines{"ChangeWindowMode(1)", "SetWindowTitle(\"Ostravik\")", "KitInit()"}));
}

TEST(RunGameTest, ClosingTheWindowEndsAfterThePresentedFrame) {
  FakeGame game;
  game.kit.frames_until_close = 2;
  std::ostringstream errors;
  EXPECT_EQ(RunGame(game.kit, game.loop, {}, errors), ExitClosed);
  // The close is seen by the pump that opens the third frame, so the log ends in a pump with no
  // frame after it: two frames presented, three pumps.
  EXPECT_EQ(game.kit.Count("PresentFrame"), 2);
  EXPECT_EQ(Tail(game.trail.Lines(), 4),
            (Lines{"BlitImage(0,0,1000,1)", "PresentFrame()", "PumpWindowMessages()", "KitEnd()"}));
}

TEST(RunGameTest, FrameLimitStopsWithoutPumpingAgainAndSavesTheLastFrame) {
  FakeGame game;
  RunOptions options;
  options.frame_limit = 3;
  options.screenshot = "last.png";
  std::ostringstream errors;
  EXPECT_EQ(RunGame(game.kit, game.loop, options, errors), ExitClosed);
  // The limit is tested before the next pump: three frames make three pumps, where a test after
  // the pump would make four.
  EXPECT_EQ(game.kit.Count("PumpWindowMessages"), 3);
  EXPECT_EQ(Tail(game.kit.Log(), 3),
            (Lines{"PresentFrame()", "SaveScreenshot(\"last.png\")", "KitEnd()"}));

  FakeGame unasked;
  options.screenshot.clear();
  RunGame(unasked.kit, unasked.loop, options, errors);
  EXPECT_EQ(unasked.kit.Count("SaveScreenshot"), 0);
}

// A signal ends the run before the next frame: the frames so far are
// whole, the screenshot shows the last of them.
TEST(RunGameTest, ASignalStopsBeforeTheNextFrameWithItsExitStatus) {
#ifdef SIGHUP
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
#else
  const int signals[] = {SIGINT, SIGTERM};  // Windows has no SIGHUP
#endif
  for (const int signal : signals) {
    FakeGame game;
    RunOptions options;
    options.frame_limit = 100;
    options.screenshot = "last.png";
    // Answers 0, meaning no signal, until four frames are presented. The limit of 100 above only
    // bounds a run that misses the signal.
    options.stop_signal = [&game, signal] {
      return game.kit.Count("PresentFrame") >= 4 ? signal : 0;
    };
    std::ostringstream errors;
    EXPECT_EQ(RunGame(game.kit, game.loop, options, errors), 128 + signal);
    EXPECT_EQ(game.kit.Count("PresentFrame"), 4);
    EXPECT_EQ(game.kit.Count("PumpWindowMessages"), 4);
    EXPECT_EQ(Tail(game.kit.Log(), 3),
              (Lines{"PresentFrame()", "SaveScreenshot(\"last.png\")", "KitEnd()"}));
  }
}

// Nothing ran, so there is nothing to save: said, rather than left unsaid.
TEST(RunGameTest, AScreenshotWithoutAFrameIsNamedAsNotSaved) {
  FakeGame game;
  // With 0 the first pump already reports the close, so no frame is presented.
  game.kit.frames_until_close = 0;
  RunOptions options;
  options.screenshot = "last.png";
  std::ostringstream errors;
  EXPECT_EQ(RunGame(game.kit, game.loop, options, errors), ExitFailed);
  EXPECT_EQ(game.kit.Count("SaveScreenshot"), 0);
  EXPECT_EQ(errors.str(), "ostravik: no frame was drawn, so there is no screenshot last.png\n");
}

TEST(RunGameTest, TracePrintsTheFirstFrameOfEveryVisit) {
  struct Case {
    const char* name;
    int32_t time_left;
    std::string trace;
  };
  const Case cases[] = {
      {"whole chain", 10800,
       "0 SceneTitle 10800\n1 SceneStory 10800\n2 SceneRun1 10800\n3 SceneSwim 10799\n"
       "4 SceneBattle 10798\n5 SceneRun2 10797\n6 SceneEvent 10796\n7 SceneRun3 10795\n"
       "8 SceneEnding 10794\n9 SceneTitle 10800\n"},
      {"time-out", 2,
       "0 SceneTitle 2\n1 SceneStory 2\n2 SceneRun1 2\n3 SceneSwim 1\n"
       "4 SceneGameOver 10800\n5 SceneTitle 10800\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeGame game;
    // Button 4 is down in the first frame only, so the title reached again at frame 9, or frame 5
    // after the time-out, waits there and adds no line up to the limit of 12.
    InputFrame button_four;
    button_four.pad = PadButton(4);
    game.kit.ScriptInput({button_four, InputFrame{}});
    game.state.shared.time_left = c.time_left;
    std::ostringstream trace;
    std::ostringstream errors;
    RunOptions options;
    options.frame_limit = 12;
    options.trace = &trace;
    EXPECT_EQ(RunGame(game.kit, game.loop, options, errors), ExitClosed);
    EXPECT_EQ(trace.str(), c.trace);
  }
}

uint64_t HashOf(const FakeGame& game) {
  StateHash hash;
  game.loop.HashState(hash);
  return hash.Value();
}

TEST(RunGameTest, RecordingGetsACheckPointEvery300Frames) {
  FakeGame game;
  std::ostringstream file;
  InputWriter writer(file, 7u);
  // The run must go through the recorder, which wraps the game's kit, while options.recorder names
  // the same writer so that the check lines land among the input lines.
  RecorderKit recorder(game.kit, writer);
  RunOptions options;
  options.frame_limit = 650;
  options.recorder = &writer;
  std::ostringstream errors;
  ASSERT_EQ(RunGame(recorder, game.loop, options, errors), ExitClosed);
  writer.Finish();
  // The title waits without input, so its state at 300 and 600 is the final one.
  char check[64];
  std::snprintf(check, sizeof check, "0x%016llx", static_cast<unsigned long long>(HashOf(game)));
  // Frames of equal input share one line, and a check cuts that line: 650 frames come out as 300,
  // 300 and 50.
  EXPECT_EQ(file.str(), std::string("ostravik-input 1\nseed 7\n"
                                    "# COUNT PAD HAT STICK_X STICK_Y KEYS\n"
                                    "300 0x0 -1 0 0 -\ncheck 300 ") +
                            check + "\n300 0x0 -1 0 0 -\ncheck 600 " + check +
                            "\n50 0x0 -1 0 0 -\n");
}

TEST(RunGameTest, ReplayStopsAtTheFirstCheckThatDiffers) {
  FakeGame reference;
  reference.kit.frames_until_close = 300;
  std::ostringstream errors;
  RunGame(reference.kit, reference.loop, {}, errors);
  const uint64_t good = HashOf(reference);

  // The title does not change while it waits, so the state at 600 still hashes to good, and good +
  // 1 must fail there. The check at 900 is never reached.
  const InputCheck checks[] = {{300, good}, {600, good + 1}, {900, good}};
  FakeGame game;
  RunOptions options;
  options.frame_limit = 1000;
  options.checks = checks;
  EXPECT_EQ(RunGame(game.kit, game.loop, options, errors), ExitFailed);
  // The frame whose check fails is still presented, and the kit is still ended.
  EXPECT_EQ(game.kit.Count("PresentFrame"), 600);
  EXPECT_EQ(game.kit.Log().back(), "KitEnd()");
  EXPECT_NE(errors.str().find("frame 600"), std::string::npos) << errors.str();
}

}  // namespace
}  // namespace ostravik
