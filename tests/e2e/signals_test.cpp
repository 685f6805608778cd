// SIGINT, SIGTERM and SIGHUP sent to the real binary, headless and in a
// window (the suite runs this under Xvfb): the game stops at its next frame
// with 128 + the signal's number, and what it wrote replays exactly.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "frame/app/input_file.h"
#include "game_folder.h"

namespace ostravik {
namespace {

using Clock = std::chrono::steady_clock;

struct SignalCase {
  int signal;
  bool headless;
  // Frames the recording holds before the signal goes: past the first check
  // point at frame 300.
  int64_t frames_before;
};

std::string NameOf(const SignalCase& c) {
  const char* name = c.signal == SIGINT ? "Int" : c.signal == SIGTERM ? "Term" : "Hup";
  return std::string(name) + (c.headless ? "Headless" : "Window");
}

class SignalsTest : public e2e::GameFolderTest, public ::testing::WithParamInterface<SignalCase> {
 protected:
  // Starts the game in the folder and answers its process id.
  pid_t Start(const std::string& args) {
    const std::string command = "cd '" + Path("").string() +
                                "' && exec '" OSTRAVIK_BINARY "' --data '" OSTRAVIK_PACK "' " +
                                args + " >out 2>err";
    const pid_t game = fork();
    if (game == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return game;
  }

  // How many frames the recording holds so far, once it parses.
  int64_t RecordedFrames() {
    const InputParse parse = ParseInput(Read("rec.txt"));
    return parse.error.empty() ? parse.script.FrameCount() : 0;
  }
};

TEST_P(SignalsTest, StopsWithItsStatusAndLeavesARecordingThatReplays) {
  const SignalCase& c = GetParam();
  const pid_t game = Start(std::string(c.headless ? "--headless " : "") +
                           "--autoplay --seed 11 --frames 100000000 --record rec.txt "
                           "--screenshot shot.png");
  ASSERT_GT(game, 0);
  const auto give_up = Clock::now() + std::chrono::minutes(2);
  while (RecordedFrames() < c.frames_before && Clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_GE(RecordedFrames(), c.frames_before) << Read("err");
  kill(game, c.signal);
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself; " << Read("err");
  EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << Read("err");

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
  // matches, and that frame is the one the signal left on the screen.
  ASSERT_EQ(RunWithPack("--replay rec.txt --screenshot replayed.png"), 0) << Read("err");
  EXPECT_EQ(Read("replayed.png"), shot);
}

// A window paces its frames to 60 a second: 330 frames take five and a half.
INSTANTIATE_TEST_SUITE_P(
    Signals, SignalsTest,
    ::testing::Values(SignalCase{SIGINT, true, 330}, SignalCase{SIGTERM, true, 330},
                      SignalCase{SIGHUP, true, 330}, SignalCase{SIGINT, false, 330},
                      SignalCase{SIGTERM, false, 330}, SignalCase{SIGHUP, false, 330}),
    [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace ostravik
