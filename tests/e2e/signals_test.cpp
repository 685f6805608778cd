// The real binary, headless and in a window (the suite gives it a display),
// asked to stop as a player's system asks: on Linux by SIGINT, SIGTERM and
// SIGHUP, on Windows by Ctrl+C in its console. The game stops at its next
// frame with 128 + the signal's number, and what it wrote replays exactly.
#include <chrono>
#include <csignal>
#include <thread>

#include "frame/app/input_file.h"
#include "game_folder.h"
#include "support/child_process.h"

namespace ostravik {
namespace {

using Clock = std::chrono::steady_clock;
using testing::ChildProcess;
using testing::Ending;
using testing::StopRequest;

struct SignalCase {
  StopRequest request;
  bool headless;
  // Frames the recording holds before the request goes: past the first check
  // point at frame 300.
  int64_t frames_before;
};

// The status the game exits with when REQUEST stops it.
int StatusAfter(StopRequest request) {
  switch (request) {
    case StopRequest::kInterrupt:
      return 128 + SIGINT;
    case StopRequest::kTerminate:
      return 128 + SIGTERM;
    case StopRequest::kHangUp:
#ifdef SIGHUP
      return 128 + SIGHUP;
#else
      break;
#endif
  }
  return -1;
}

std::string NameOf(const SignalCase& c) {
  const char* name = c.request == StopRequest::kInterrupt   ? "Int"
                     : c.request == StopRequest::kTerminate ? "Term"
                                                            : "Hup";
  return std::string(name) + (c.headless ? "Headless" : "Window");
}

// Names the case in the test's listing.
void PrintTo(const SignalCase& c, std::ostream* out) { *out << NameOf(c); }

class SignalsTest : public e2e::GameFolderTest, public ::testing::WithParamInterface<SignalCase> {
 protected:
  // How many frames the recording holds so far, once it parses.
  int64_t RecordedFrames() {
    const InputParse parse = ParseInput(Read("rec.txt"));
    return parse.error.empty() ? parse.script.FrameCount() : 0;
  }
};

TEST_P(SignalsTest, StopsWithItsStatusAndLeavesARecordingThatReplays) {
  const SignalCase& c = GetParam();
  std::string why_not;
  if (!testing::CanSend(c.request, why_not)) GTEST_SKIP() << why_not;

  std::vector<std::string> args{"--data",  OSTRAVIK_PACK,  "--autoplay", "--seed",
                                "11",      "--frames",     "100000000",  "--record",
                                "rec.txt", "--screenshot", "shot.png"};
  if (c.headless) args.insert(args.begin(), "--headless");
  ChildProcess game(Path(""), OSTRAVIK_BINARY, args);
  ASSERT_TRUE(game.Started());
  const auto give_up = Clock::now() + std::chrono::minutes(2);
  while (RecordedFrames() < c.frames_before && Clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_GE(RecordedFrames(), c.frames_before) << Read("err");
  ASSERT_TRUE(game.Stop(c.request));
  const testing::ChildEnd end = game.Wait();
  ASSERT_NE(end.how, Ending::kRunning)
      << "still running a minute after the request; " << Read("err");
  ASSERT_EQ(end.how, Ending::kExited) << "ended by the signal itself; " << Read("err");
  EXPECT_EQ(end.status, StatusAfter(c.request)) << Read("err");

  // Every frame is in the file, its check points with it.
  const InputParse recorded = ParseInput(Read("rec.txt"));
  ASSERT_EQ(recorded.error, "");
  const int64_t frames = recorded.script.FrameCount();
  ASSERT_GE(frames, c.frames_before);
  ASSERT_FALSE(recorded.script.checks.empty());
  EXPECT_EQ(recorded.script.checks.back().frame, frames / 300 * 300);
  const std::string shot = Read("shot.png");
  ASSERT_EQ(shot.substr(1, 3), "PNG");

  // Replayed headless, the game ends with the file's last frame: every check
  // matches, and that frame is the one the request left on the screen.
  ASSERT_EQ(RunWithPack("--replay rec.txt --screenshot replayed.png"), 0) << Read("err");
  EXPECT_EQ(Read("replayed.png"), shot);
}

// A window paces its frames to 60 a second: 330 frames take five and a half.
INSTANTIATE_TEST_SUITE_P(Signals, SignalsTest,
                         ::testing::Values(SignalCase{StopRequest::kInterrupt, true, 330},
                                           SignalCase{StopRequest::kTerminate, true, 330},
                                           SignalCase{StopRequest::kHangUp, true, 330},
                                           SignalCase{StopRequest::kInterrupt, false, 330},
                                           SignalCase{StopRequest::kTerminate, false, 330},
                                           SignalCase{StopRequest::kHangUp, false, 330}),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace ostravik
