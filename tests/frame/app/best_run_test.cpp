#include "frame/app/best_run.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/input_kits.h"
#include "frame/app/run_game.h"
#include "frame/loop/fake_scenes.h"
#include "platform/os/atomic_file.h"
#include "platform/os/user_folders.h"
#include "support/shell.h"
#include "support/text_file.h"

namespace ostravik {
namespace {

namespace fs = std::filesystem;
using testing::FakeGame;
using testing::InputFrame;
using testing::ReadText;

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Files in the folder other than the ones named.
std::vector<std::string> OtherFiles(const fs::path& folder, const std::vector<std::string>& named) {
  std::vector<std::string> others;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (std::find(named.begin(), named.end(), name) == named.end()) others.push_back(name);
  }
  return others;
}

// The line of the trace for the first frame of the ending, or empty.
std::string EndingLine(const std::string& trace) {
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" SceneEnding ") != std::string::npos) return line;
  }
  return {};
}

int32_t TimeLeftOf(const std::string& trace_line) {
  return std::stoi(trace_line.substr(trace_line.rfind(' ') + 1));
}

class BestRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("ostravik_best_run_" + std::to_string(testing::ProcessId()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = folder_ / "ostravik" / "best-run.txt";
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The player leaves the title at once and plays stand-in stages, each
  // running stage taking `run_frames` frames; the trace is returned.
  std::string PlayerRun(int run_frames, int64_t frames = 700) {
    FakeGame game;
    game.run_stage.finish_at = run_frames;
    InputFrame start;
    start.pad = PadButton(4);
    game.kit.ScriptInput({start, InputFrame{}});
    out_.str("");
    errors_.str("");
    BestRunKit kit(game.kit, 7, game.loop, file_, out_, errors_);
    std::ostringstream trace;
    RunOptions options;
    options.frame_limit = frames;
    options.trace = &trace;
    EXPECT_EQ(RunGame(kit, game.loop, options, errors_), ExitClosed);
    return trace.str();
  }

  fs::path folder_;
  fs::path file_;
  std::ostringstream out_;
  std::ostringstream errors_;
};

TEST_F(BestRunTest, KeepsThePlayThroughThatReachesTheEndingAsAReplayOfIt) {
  const std::string ending = EndingLine(PlayerRun(200));
  ASSERT_FALSE(ending.empty());
  const std::string kept = ReadText(file_);
  EXPECT_EQ(kept.rfind("ostravik-input 1\nseed 7\n", 0), 0u) << kept;
  EXPECT_NE(kept.find("\ncheck 300 0x"), std::string::npos) << kept;
  EXPECT_EQ(KeptTimeLeft(kept), TimeLeftOf(ending));
  char seconds[16];
  std::snprintf(seconds, sizeof seconds, "%.1f", TimeLeftOf(ending) / 60.0);
  EXPECT_EQ(out_.str(), "ostravik: a new best run, " + std::string(seconds) +
                            " seconds left; --replay best plays it\n");
  EXPECT_EQ(errors_.str(), "");
  EXPECT_EQ(OtherFiles(file_.parent_path(), {"best-run.txt"}), std::vector<std::string>{});

  // Played back, the kept input reaches the ending in the same frame with
  // the same time left, through every check point it carries.
  const InputParse parse = ParseInput(kept);
  ASSERT_EQ(parse.error, "");
  ASSERT_EQ(parse.script.seed, 7u);
  const int64_t kept_frames =
      std::accumulate(parse.script.runs.begin(), parse.script.runs.end(), int64_t{0},
                      [](int64_t sum, const InputRun& run) { return sum + run.count; });
  EXPECT_EQ(kept_frames, std::stoll(ending.substr(0, ending.find(' '))));
  FakeGame game;
  game.run_stage.finish_at = 200;
  ReplayKit replay(game.kit, parse.script.runs);
  std::ostringstream trace;
  RunOptions options;
  options.frame_limit = 700;
  options.trace = &trace;
  options.checks = parse.script.checks;
  EXPECT_EQ(RunGame(replay, game.loop, options, errors_), ExitClosed) << errors_.str();
  EXPECT_EQ(EndingLine(trace.str()), ending);
}

TEST_F(BestRunTest, ReplacesTheKeptRunOnlyWithOneThatLeftMoreTime) {
  const int32_t time_left = TimeLeftOf(EndingLine(PlayerRun(200)));
  struct Case {
    std::string kept;
    bool replaced;
  };
  const std::vector<Case> cases = {
      {"# time_left " + std::to_string(time_left - 1) + "\n", true},
      {"# time_left " + std::to_string(time_left) + "\n", false},
      {"# time_left " + std::to_string(time_left + 1) + "\n", false},
      {"ostravik-input 1\n1 0x0 -1 0 0 -\n", true},  // a replay that says no time
  };
  for (const Case& c : cases) {
    WriteText(file_, c.kept);
    PlayerRun(200);
    const std::string now = ReadText(file_);
    if (c.replaced) {
      EXPECT_EQ(KeptTimeLeft(now), time_left) << c.kept;
      EXPECT_EQ(ParseInput(now).error, "") << c.kept;
    } else {
      EXPECT_EQ(now, c.kept);
    }
    EXPECT_EQ(out_.str().find("new best run") != std::string::npos, c.replaced) << c.kept;
  }
}

// Each play-through is recorded from its own first title frame, so a later
// one is kept on its own.
TEST_F(BestRunTest, ALaterBetterPlayThroughIsKeptFromItsOwnStart) {
  FakeGame game;
  game.kit.SeedRandom(7);
  InputFrame start;
  start.pad = PadButton(4);
  BestRunKit kit(game.kit, 7, game.loop, file_, out_, errors_);
  ASSERT_TRUE(game.loop.StartUp(kit));
  // One play-through from the title's button 4 until the title again; the
  // frame of the play-through in which the ending began and its time left.
  const auto play_through = [&](int run_frames) {
    game.run_stage.finish_at = run_frames;
    game.kit.ScriptInput({start, InputFrame{}});
    std::pair<int64_t, int32_t> ending{-1, 0};
    int64_t frame = 0;
    do {
      EXPECT_EQ(kit.PumpWindowMessages(), 0);
      game.loop.StartFrame(kit);
      if (game.state.scene == Scene::SceneEnding && ending.first < 0) {
        ending = {frame, game.state.shared.time_left};
      }
      game.loop.PlayScene(kit);
      kit.PresentFrame();
      ++frame;
    } while (game.state.scene != Scene::SceneTitle);
    return ending;
  };

  const auto slow = play_through(200);
  const auto fast = play_through(160);
  ASSERT_GT(fast.second, slow.second);
  play_through(180);

  const std::string text = ReadText(file_);
  const InputParse kept = ParseInput(text);
  ASSERT_EQ(kept.error, "");
  EXPECT_EQ(KeptTimeLeft(text), fast.second);
  int64_t kept_frames = 0;
  for (const InputRun& run : kept.script.runs) kept_frames += run.count;
  EXPECT_EQ(kept_frames, fast.first);
  ASSERT_FALSE(kept.script.checks.empty());
  EXPECT_LE(kept.script.checks.back().frame, fast.first);
}

TEST_F(BestRunTest, AFileThatCannotBeWrittenCostsOneLineAndTheGameGoesOn) {
  WriteText(folder_ / "ostravik", "a file where the folder should be");
  const std::string trace = PlayerRun(200);
  EXPECT_FALSE(EndingLine(trace).empty());
  const std::string errors = errors_.str();
  EXPECT_EQ(errors.rfind("ostravik: cannot keep the best run in ", 0), 0u) << errors;
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(ReadText(folder_ / "ostravik"), "a file where the folder should be");
}

TEST(KeptTimeLeftTest, ReadsTheCommentAndNothingElse) {
  const std::vector<std::pair<std::string, std::optional<int32_t>>> cases = {
      {"ostravik-input 1\n1 0x0 -1 0 0 -\n# time_left 5745 at frame 6457\n", 5745},
      {"# time_left 12\r\n", 12},
      {"# time_left -3\n", -3},
      {"ostravik-input 1\n", std::nullopt},
      {"#time_left 5\n", std::nullopt},
      {"# time_left many\n# time_left 8\n", 8},
      {"1 0x0 -1 0 0 - # time_left 5\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(KeptTimeLeft(text), expected) << text;
}

TEST(BestRunFileTest, FollowsTheUsersDataFolder) {
  EXPECT_EQ(BestRunFile(UserDataFolder("/data", "/home/p")),
            fs::path("/data/ostravik/best-run.txt"));
  EXPECT_EQ(BestRunFile(UserDataFolder(nullptr, "/home/p")),
            fs::path("/home/p/.local/share/ostravik/best-run.txt"));
  EXPECT_EQ(BestRunFile(UserDataFolder("relative", "/home/p")),
            fs::path("/home/p/.local/share/ostravik/best-run.txt"));
  EXPECT_EQ(BestRunFile(UserDataFolder("", "/home/p")),
            fs::path("/home/p/.local/share/ostravik/best-run.txt"));
  EXPECT_EQ(BestRunFile(UserDataFolder(nullptr, nullptr)), std::nullopt);
  EXPECT_EQ(BestRunFile(UserDataFolder("", "relative")), std::nullopt);
}

class AtomicFileTest : public BestRunTest {};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNothingElse) {
  EXPECT_EQ(ReplaceFileAtomically(file_, "first\n"), "");  // the folder is made
  EXPECT_EQ(ReadText(file_), "first\n");
  EXPECT_EQ(ReplaceFileAtomically(file_, "second\n"), "");
  EXPECT_EQ(ReadText(file_), "second\n");
  EXPECT_EQ(OtherFiles(file_.parent_path(), {"best-run.txt"}), std::vector<std::string>{});
}

#ifdef _WIN32
// Another program holding the file open, as a reader or a virus scanner does:
// the file cannot be replaced, and the old one stays whole.
TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileWhole) {
  ASSERT_EQ(ReplaceFileAtomically(file_, "the old run\n"), "");
  {
    std::ifstream reader(file_);
    ASSERT_TRUE(reader.is_open());
    EXPECT_NE(ReplaceFileAtomically(file_, std::string(100000, 'x')), "")
        << "the write claimed to succeed";
  }
  EXPECT_EQ(ReadText(file_), "the old run\n");
  EXPECT_EQ(OtherFiles(file_.parent_path(), {"best-run.txt"}), std::vector<std::string>{});
}
#else
// A full disk, as the file size limit fakes it: the write fails part-way.
TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileWhole) {
  ASSERT_EQ(ReplaceFileAtomically(file_, "the old run\n"), "");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string failure = ReplaceFileAtomically(file_, std::string(100000, 'x'));
    _exit(failure.empty() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write claimed to succeed";
  EXPECT_EQ(ReadText(file_), "the old run\n");
  EXPECT_EQ(OtherFiles(file_.parent_path(), {"best-run.txt"}), std::vector<std::string>{});
}
#endif

}  // namespace
}  // namespace ostravik
