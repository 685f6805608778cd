/*
 * Plays a fake game through PlayGame and checks how a play starts, runs and ends. For each frame
 * the kit is pumped, the input source is asked for the frame's input, the game draws and presents,
 * and the observers hear of it. A closed window, a frame limit, a signal, an ended source or an
 * observer's verdict ends the play, and each test looks at the exit status and the order of kit
 * calls. The later tests chain the parts: a Recorder writes a file, ParseInput reads it, and a
 * CheckVerifier compares the replayed game with it.
 */
#include "frame/app/play_game.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/check_verifier.h"
#include "frame/app/recorder.h"
#include "frame/app/tracer.h"
#include "frame/loop/fake_scenes.h"

namespace ostravik {
namespace {

using testing::FakeGame;
using testing::InputFrame;
using Lines = std::vector<std::string>;

// There must be at least count lines; with fewer, the start would lie before the beginning of the
// list.
Lines Tail(const Lines& lines, size_t count) {
  return Lines(lines.end() - static_cast<std::ptrdiff_t>(count), lines.end());
}

// The fake game played from its kit's devices.
int Play(FakeGame& game, const PlayOptions& options, std::ostream& errors,
         const std::vector<FrameObserver*>& observers = {}) {
  // Reads the same kit that PlayGame pumps, so input scripted on game.kit is what the game gets.
  DevicesInput devices(game.kit);
  return PlayGame(game.kit, game.loop, devices, observers, options, errors);
}

TEST(PlayGameTest, EndsWithMinusOneAndNothingElseWhenTheKitCannotStart) {
  FakeGame game;
  game.kit.init_result = -1;
  std::ostringstream errors;
  EXPECT_EQ(Play(game, {}, errors), ExitKitFailed);
  // The window mode and title are set before KitInit, and a failed start is not followed by
  // KitEnd.
  EXPECT_EQ(game.trail.Lines(),
            (Lines{"ChangeWindowMode(1)", "SetWindowTitle(\"Ostravik\")", "KitInit()"}));
}

TEST(PlayGameTest, ClosingTheWindowEndsAfterThePresentedFrame) {
  FakeGame game;
  // Two pumps succeed and the third reports the close, so the log ends with a pump that has no
  // frame after it.
  game.kit.frames_until_close = 2;
  std::ostringstream errors;
  EXPECT_EQ(Play(game, {}, errors), ExitClosed);
  EXPECT_EQ(game.kit.Count("PresentFrame"), 2);
  EXPECT_EQ(Tail(game.trail.Lines(), 4),
            (Lines{"BlitImage(0,0,1000,1)", "PresentFrame()", "PumpWindowMessages()", "KitEnd()"}));
}

TEST(PlayGameTest, FrameLimitStopsWithoutPumpingAgainAndSavesTheLastFrame) {
  FakeGame game;
  PlayOptions options;
  options.frame_limit = 3;
  options.screenshot = "last.png";
  std::ostringstream errors;
  EXPECT_EQ(Play(game, options, errors), ExitClosed);
  // The limit is looked at before pumping, so three frames take three pumps and not a fourth.
  EXPECT_EQ(game.kit.Count("PumpWindowMessages"), 3);
  // The picture has to be taken while the kit is still up, between the last PresentFrame and
  // KitEnd.
  EXPECT_EQ(Tail(game.kit.Log(), 3),
            (Lines{"PresentFrame()", "SaveScreenshot(\"last.png\")", "KitEnd()"}));

  FakeGame unasked;
  // An empty name means that no screenshot is wanted.
  options.screenshot.clear();
  Play(unasked, options, errors);
  EXPECT_EQ(unasked.kit.Count("SaveScreenshot"), 0);
}

// A signal ends the play before the next frame: the frames so far are
// whole, the screenshot shows the last of them.
TEST(PlayGameTest, ASignalStopsBeforeTheNextFrameWithItsExitStatus) {
#ifdef SIGHUP
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
#else
  const int signals[] = {SIGINT, SIGTERM};  // Windows has no SIGHUP
#endif
  for (const int signal : signals) {
    FakeGame game;
    PlayOptions options;
    // Only a backstop: should the signal go unnoticed, the play still ends and the test fails
    // instead of hanging.
    options.frame_limit = 100;
    options.screenshot = "last.png";
    // Answers 0 while there is no signal and its number afterwards. It turns after the fourth
    // presented frame, and as it is asked before the next pump, the pumps stay at 4 too.
    options.stop_signal = [&game, signal] {
      return game.kit.Count("PresentFrame") >= 4 ? signal : 0;
    };
    std::ostringstream errors;
    // The shell's convention for a program ended by a signal: SIGINT is 2, so the status is 130.
    EXPECT_EQ(Play(game, options, errors), 128 + signal);
    EXPECT_EQ(game.kit.Count("PresentFrame"), 4);
    EXPECT_EQ(game.kit.Count("PumpWindowMessages"), 4);
    EXPECT_EQ(Tail(game.kit.Log(), 3),
              (Lines{"PresentFrame()", "SaveScreenshot(\"last.png\")", "KitEnd()"}));
  }
}

// Nothing ran, so there is nothing to save: said, rather than left unsaid.
TEST(PlayGameTest, AScreenshotWithoutAFrameIsNamedAsNotSaved) {
  FakeGame game;
  // The very first pump reports the close, so no frame runs.
  game.kit.frames_until_close = 0;
  PlayOptions options;
  options.screenshot = "last.png";
  std::ostringstream errors;
  // Closing the window is normally ExitClosed; the screenshot that could not be made turns it into
  // a failure.
  EXPECT_EQ(Play(game, options, errors), ExitFailed);
  EXPECT_EQ(game.kit.Count("SaveScreenshot"), 0);
  EXPECT_EQ(errors.str(), "ostravik: no frame was drawn, so there is no screenshot last.png\n");
}

// Notes each frame it hears of and gives the verdict it is told to at one frame.
class Witness final : public FrameObserver {
 public:
  // Frames count from 0, so the default at of -1 matches none and the witness only listens.
  Witness(Lines& heard, std::string name, int64_t at = -1, Verdict verdict = Verdict::GoOn)
      : heard_(heard), name_(std::move(name)), at_(at), verdict_(verdict) {}

  void StartedUp() override { heard_.push_back(name_ + " started"); }
  Verdict AfterFrame(const FrameReport& frame) override {
    // The pad is noted as a decimal number, so PadButton(4) in frame 1 reads "a 1 128".
    heard_.push_back(name_ + " " + std::to_string(frame.frame()) + " " +
                     std::to_string(frame.input().pad));
    return frame.frame() == at_ ? verdict_ : Verdict::GoOn;
  }

 private:
  // Shared by the witnesses of one play, so that the list shows their order among each other; it
  // must outlive them.
  Lines& heard_;
  std::string name_;
  int64_t at_;
  Verdict verdict_;
};

// Every observer hears of every frame that ran, in order, with the input the
// game read; a verdict ends the play after that frame, and the gravest wins.
TEST(PlayGameTest, ObserversHearEveryFrameInOrderAndMayEndThePlay) {
  struct Case {
    const char* name;
    Verdict first, second;  // given at frame 1
    int result;
  };
  // Fail wins over Stop whichever observer gives it. The last row also shows that a Stop does not
  // keep the later observer's verdict from counting.
  const Case cases[] = {
      {"on", Verdict::GoOn, Verdict::GoOn, ExitClosed},
      {"stop", Verdict::GoOn, Verdict::Stop, ExitClosed},
      {"fail", Verdict::Fail, Verdict::GoOn, ExitFailed},
      {"fail over stop", Verdict::Fail, Verdict::Stop, ExitFailed},
      {"stop before fail", Verdict::Stop, Verdict::Fail, ExitFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeGame game;
    InputFrame start, one;
    start.pad = PadButton(4);
    one.pad = PadButton(1);
    // One entry per frame: nothing in frame 0, button four in frame 1, button one in frame 2.
    game.kit.ScriptInput({InputFrame{}, start, one});
    Lines heard;
    Witness first(heard, "a", 1, c.first);
    Witness second(heard, "b", 1, c.second);
    PlayOptions options;
    options.frame_limit = 3;
    std::ostringstream errors;
    EXPECT_EQ(Play(game, options, errors, {&first, &second}), c.result);
    // Both observers hear of frame 1 even when the first of them ends the play there; only frame 2
    // is missing then.
    Lines expected = {"a started", "b started", "a 0 0", "b 0 0", "a 1 128", "b 1 128"};
    const bool ended = c.first != Verdict::GoOn || c.second != Verdict::GoOn;
    if (!ended) expected.insert(expected.end(), {"a 2 16", "b 2 16"});
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(game.kit.Count("PumpWindowMessages"), ended ? 2 : 3);
  }
}

// A source that has ended ends the play before the kit is pumped again.
TEST(PlayGameTest, ASourceThatEndsEndsThePlayBeforeTheNextPump) {
  class TwoFrames final : public InputSource {
   public:
    FrameInput Next() override {
      ++given_;
      return {};
    }
    // Turns true with the second Next, while that frame is still to be played. The play has to
    // finish it, which is why two frames are presented.
    bool Ended() const override { return given_ == 2; }

   private:
    int given_ = 0;
  };
  FakeGame game;
  TwoFrames input;
  std::ostringstream errors;
  // With no observers, signal or frame limit, only the source can end this play.
  EXPECT_EQ(PlayGame(game.kit, game.loop, input, {}, {}, errors), ExitClosed);
  EXPECT_EQ(game.kit.Count("PumpWindowMessages"), 2);
  EXPECT_EQ(game.kit.Count("PresentFrame"), 2);
  EXPECT_EQ(game.kit.Log().back(), "KitEnd()");
}

TEST(PlayGameTest, TracePrintsTheFirstFrameOfEveryVisit) {
  struct Case {
    const char* name;
    int32_t time_left;
    std::string trace;
  };
  // Each line is the frame, the scene and the time left. The clock stands still up to the first
  // run stage and then loses one a frame: 10800 in frame 2, 10799 in frame 3. When it runs out,
  // the game over follows with the time back at 10800.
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
    InputFrame button_four;
    button_four.pad = PadButton(4);
    // The button is down in frame 0 only, enough to leave the title. Back on the title the game
    // stays there, so the remaining frames up to the limit of 12 add no line.
    game.kit.ScriptInput({button_four, InputFrame{}});
    // Set before the play starts; start-up keeps it, as the first trace line shows.
    game.state.shared.time_left = c.time_left;
    std::ostringstream trace;
    Tracer tracer(trace);
    std::ostringstream errors;
    PlayOptions options;
    options.frame_limit = 12;
    EXPECT_EQ(Play(game, options, errors, {&tracer}), ExitClosed);
    EXPECT_EQ(trace.str(), c.trace);
  }
}

// Goes through the loop's own HashState, which gives the value that the recording's check lines
// hold.
uint64_t HashOf(const FakeGame& game) {
  StateHash hash;
  game.loop.HashState(hash);
  return hash.Value();
}

// The recording of `frames` frames of the game played from its devices, under seed 7.
std::string Recorded(FakeGame& game, int64_t frames) {
  std::ostringstream file;
  InputWriter writer(file, 7u);
  Recorder recorder(writer);
  PlayOptions options;
  options.frame_limit = frames;
  std::ostringstream errors;
  EXPECT_EQ(Play(game, options, errors, {&recorder}), ExitClosed);
  // The last run is still open when the play ends; without Finish the file would lack its final
  // frames.
  writer.Finish();
  return file.str();
}

TEST(PlayGameTest, RecordingGetsACheckPointEvery300Frames) {
  FakeGame game;
  // 650 frames hold two full stretches of 300 and a rest of 50, which gets no check after it.
  const std::string recorded = Recorded(game, 650);
  // The title waits without input, so its state at 300 and 600 is the final one.
  char check[64];
  // The cast matches %llx on platforms where uint64_t is another type. The text takes 2 + 16
  // characters and the closing zero, well within 64.
  std::snprintf(check, sizeof check, "0x%016llx", static_cast<unsigned long long>(HashOf(game)));
  EXPECT_EQ(recorded, std::string("ostravik-input 1\nseed 7\n"
                                  "# COUNT PAD HAT STICK_X STICK_Y KEYS\n"
                                  "300 0x0 -1 0 0 -\ncheck 300 ") +
                          check + "\n300 0x0 -1 0 0 -\ncheck 600 " + check + "\n50 0x0 -1 0 0 -\n");
}

// What the recorder writes is what a replay verifies: played back, every
// check passes; with one value changed, the play stops at that frame.
TEST(PlayGameTest, AReplayPassesTheChecksItsRecordingWroteAndStopsAtOneChanged) {
  FakeGame recorded;
  recorded.run_stage.finish_at = 250;  // so that the state changes between the checks
  InputFrame button_four;
  button_four.pad = PadButton(4);
  recorded.kit.ScriptInput({InputFrame{}, button_four, InputFrame{}});
  const InputParse parse = ParseInput(Recorded(recorded, 1000));
  ASSERT_EQ(parse.error, "");
  // 1000 frames give checks at 300, 600 and 900.
  ASSERT_EQ(parse.script.checks.size(), 3u);
  // If the state were the same at both checks, a verifier that compared the wrong one would go
  // unnoticed.
  EXPECT_NE(parse.script.checks[0].value, parse.script.checks[1].value);

  PlayOptions options;
  options.frame_limit = 1000;
  std::ostringstream errors;
  // -1 leaves the checks as recorded; the others name the one check to spoil.
  for (const int changed : {-1, 0, 1, 2}) {
    SCOPED_TRACE(changed);
    std::vector<InputCheck> checks = parse.script.checks;
    // Flipping the lowest bit is sure to give a different value.
    if (changed >= 0) checks[changed].value ^= 1;
    FakeGame game;
    // Must equal the recorded game's setting, or the states would part even with unchanged checks.
    game.run_stage.finish_at = 250;
    game.kit.SetPad(PadButton(1));  // the devices are not what the game reads
    ReplayInput replay(parse.script.spans);
    CheckVerifier verifier(checks, errors);
    // The stream is shared by all four rounds, so the message of the round before is dropped.
    errors.str("");
    const int result = PlayGame(game.kit, game.loop, replay, {&verifier}, options, errors);
    if (changed < 0) {
      EXPECT_EQ(result, ExitClosed);
      EXPECT_EQ(errors.str(), "");
      EXPECT_EQ(HashOf(game), HashOf(recorded));
    } else {
      EXPECT_EQ(result, ExitFailed);
      // The play stops right at the spoiled check: with the second one changed, 600 frames were
      // presented and not 1000.
      EXPECT_EQ(game.kit.Count("PresentFrame"), checks[changed].frame);
      EXPECT_EQ(game.kit.Log().back(), "KitEnd()");
      EXPECT_EQ(errors.str(), "replay: the game's state differs from the recording at frame " +
                                  std::to_string(checks[changed].frame) + "\n");
    }
  }
}

}  // namespace
}  // namespace ostravik
