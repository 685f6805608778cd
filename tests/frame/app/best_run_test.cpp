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
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/app/check_verifier.h"
#include "frame/app/play_game.h"
#include "frame/app/tracer.h"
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

// Binary mode keeps line ends as given on every platform. The stream is a temporary, so the text
// is flushed and closed before the function returns. The parent folder has to exist already.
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
    // The spaces on both sides make the scene match as a whole field, and the first match is the
    // frame in which the ending begins.
    if (line.find(" SceneEnding ") != std::string::npos) return line;
  }
  return {};
}

// Takes the last field of the line: "0 SceneTitle 10800" gives 10800. An empty line makes
// std::stoi throw, so a run that missed the ending fails the test here too.
int32_t TimeLeftOf(const std::string& trace_line) {
  return std::stoi(trace_line.substr(trace_line.rfind(' ') + 1));
}

// Gives each test a folder named after the process and the test, so that test programs running
// side by side don't touch each other's files. The streams collect what the keeper prints.
class BestRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("ostravik_best_run_" + std::to_string(testing::ProcessId()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The "ostravik" folder is left unmade on purpose: the first write has to create it.
    file_ = folder_ / "ostravik" / "best-run.txt";
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The player leaves the title at once and plays stand-in stages, each
  // running stage taking `run_frames` frames; the trace is returned.
  std::string PlayerRun(int run_frames, int64_t frames = 700,
                        std::function<Assists()> assists = nullptr) {
    FakeGame game;
    game.run_stage.finish_at = run_frames;
    InputFrame start;
    start.pad = PadButton(4);
    game.kit.ScriptInput({start, InputFrame{}});
    // A test may play several times, so the messages of the play before are cleared and the checks
    // see those of the latest one.
    out_.str("");
    errors_.str("");
    std::ostringstream trace;
    Tracer tracer(trace);
    // Each call makes a new keeper, so what one play knows of an earlier best comes from the file
    // alone.
    BestRunKeeper keeper(7, file_, out_, errors_, std::move(assists));
    DevicesInput devices(game.kit);
    PlayOptions options;
    options.frame_limit = frames;
    EXPECT_EQ(PlayGame(game.kit, game.loop, devices, {&tracer, &keeper}, options, errors_),
              ExitClosed);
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
  // Searching backwards from position 0 can match at the very start alone, so this is a prefix
  // check.
  EXPECT_EQ(kept.rfind("ostravik-input 1\nseed 7\n# COUNT", 0), 0u) << kept;
  EXPECT_NE(kept.find("\ncheck 300 0x"), std::string::npos) << kept;
  EXPECT_EQ(KeptTimeLeft(kept), TimeLeftOf(ending));
  char seconds[16];
  std::snprintf(seconds, sizeof seconds, "%.1f", TimeLeftOf(ending) / 60.0);
  EXPECT_EQ(out_.str(), "ostravik: a new best run, " + std::string(seconds) +
                            " seconds left; --replay best plays it\n");
  EXPECT_EQ(errors_.str(), "");
  // No temporary file may stay behind next to the kept run.
  EXPECT_EQ(OtherFiles(file_.parent_path(), {"best-run.txt"}), std::vector<std::string>{});

  // Played back, the kept input reaches the ending in the same frame with
  // the same time left, through every check point it carries.
  const InputParse parse = ParseInput(kept);
  ASSERT_EQ(parse.error, "");
  ASSERT_EQ(parse.script.seed, 7u);
  // The trace numbers frames from 0, so an ending first seen in frame N has N frames of input
  // before it, and that is the length the file must have.
  EXPECT_EQ(parse.script.FrameCount(), std::stoll(ending.substr(0, ending.find(' '))));
  FakeGame game;
  game.run_stage.finish_at = 200;
  ReplayInput replay(parse.script.spans);
  std::ostringstream trace;
  Tracer tracer(trace);
  CheckVerifier verifier(parse.script.checks, errors_);
  PlayOptions options;
  options.frame_limit = 700;
  EXPECT_EQ(PlayGame(game.kit, game.loop, replay, {&tracer, &verifier}, options, errors_),
            ExitClosed)
      << errors_.str();
  EXPECT_EQ(EndingLine(trace.str()), ending);
}

// The kept run names every assist that was on in some frame of its
// play-through, at the slowest speed it was played, on the line after the seed.
TEST_F(BestRunTest, TheKeptRunNamesTheAssistsItWasPlayedWith) {
  // Counts the calls for the assists: 1 to 49 give none, 50 to 99 give speed 60 with hold_to_mash,
  // and later ones speed 90. The file must then say 60, the lowest of them, and hold_to_mash,
  // although neither holds at the end.
  int frame = 0;
  const auto changing = [&frame]() -> Assists {
    ++frame;
    if (frame < 50) return {};
    if (frame < 100) return {60, true, false};
    return {90, false, false};
  };
  ASSERT_FALSE(EndingLine(PlayerRun(200, 700, changing)).empty());
  const std::string kept = ReadText(file_);
  EXPECT_EQ(kept.rfind("ostravik-input 1\nseed 7\nassists 60 hold_to_mash\n# COUNT", 0), 0u)
      << kept;
  const InputParse parse = ParseInput(kept);
  ASSERT_EQ(parse.error, "");
  EXPECT_EQ(parse.script.assists, (Assists{60, true, false}));
}

// The same 200-frame play is repeated against files that claim one unit less, the same and one
// more than it leaves. A tie keeps the old file, and a file that states no time loses to any
// finished run.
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
      // The whole text is compared, so a run that isn't better must leave the file exactly as it
      // was.
      EXPECT_EQ(now, c.kept);
    }
    EXPECT_EQ(out_.str().find("new best run") != std::string::npos, c.replaced) << c.kept;
  }
}

// Plays one play-through after another, each leaving the title at once and
// its running stages taking the next of `run_frames`; notes the frame of its
// own in which each reached the ending, and the time left then.
class PlayThroughs final : public FrameObserver {
 public:
  PlayThroughs(FakeGame& game, std::vector<int> run_frames)
      : game_(game), run_frames_(std::move(run_frames)) {
    // The input for the first play-through has to be scripted before the game's first frame asks
    // for it.
    Begin();
  }

  Verdict AfterFrame(const FrameReport& frame) override {
    // The ending lasts several frames; comparing with the scene before notes just its first one.
    // Subtracting start_ makes the frame number the play-through's own: frame 1200 with a start of
    // 650 is noted as 550.
    if (frame.scene() == Scene::SceneEnding && frame.scene() != last_) {
      endings.push_back({frame.frame() - start_, frame.time_left()});
    }
    last_ = frame.scene();
    // scene() is the scene the frame was played in and state().scene the one it leaves for the
    // next frame. Only a frame that goes from another scene back to the title gets past this test.
    if (frame.scene() == Scene::SceneTitle || frame.state().scene != Scene::SceneTitle) {
      return Verdict::GoOn;
    }
    // The count of frames played so far is also the number of the next frame, the first on the
    // title again.
    start_ = frame.frames_played();
    return Begin() ? Verdict::GoOn : Verdict::Stop;
  }

  std::vector<std::pair<int64_t, int32_t>> endings;

 private:
  // Sets up the next play-through, or returns false when none is left, which makes AfterFrame stop
  // the game.
  bool Begin() {
    if (next_ == run_frames_.size()) return false;
    game_.run_stage.finish_at = run_frames_[next_++];
    InputFrame start;
    start.pad = PadButton(4);
    game_.kit.ScriptInput({start, InputFrame{}});
    return true;
  }

  FakeGame& game_;
  std::vector<int> run_frames_;
  size_t next_ = 0;
  int64_t start_ = 0;
  Scene last_ = Scene::SceneTitle;
};

// Each play-through is recorded from its own first title frame, so a later
// one is kept on its own.
TEST_F(BestRunTest, ALaterBetterPlayThroughIsKeptFromItsOwnStart) {
  FakeGame game;
  game.kit.SeedRandom(7);
  // The middle play-through is the quickest, so it has to replace the first and then survive the
  // third.
  PlayThroughs play_throughs(game, {200, 160, 180});
  BestRunKeeper keeper(7, file_, out_, errors_);
  DevicesInput devices(game.kit);
  PlayOptions options;
  options.frame_limit = 5000;
  ASSERT_EQ(PlayGame(game.kit, game.loop, devices, {&play_throughs, &keeper}, options, errors_),
            ExitClosed);
  ASSERT_EQ(play_throughs.endings.size(), 3u);
  const auto fast = play_throughs.endings[1];
  ASSERT_GT(fast.second, play_throughs.endings[0].second);
  ASSERT_GT(fast.second, play_throughs.endings[2].second);

  const std::string text = ReadText(file_);
  const InputParse kept = ParseInput(text);
  ASSERT_EQ(kept.error, "");
  EXPECT_EQ(KeptTimeLeft(text), fast.second);
  // Input recorded since the program started would be longer than this play-through's own frame
  // count; the last check point below must lie within that count for the same reason.
  EXPECT_EQ(kept.script.FrameCount(), fast.first);
  ASSERT_FALSE(kept.script.checks.empty());
  EXPECT_LE(kept.script.checks.back().frame, fast.first);
}

// A plain file already has the folder's name, so the folder cannot be made. The play must still
// reach the ending, and the blocking file must stay as it was.
TEST_F(BestRunTest, AFileThatCannotBeWrittenCostsOneLineAndTheGameGoesOn) {
  WriteText(folder_ / "ostravik", "a file where the folder should be");
  const std::string trace = PlayerRun(200);
  EXPECT_FALSE(EndingLine(trace).empty());
  const std::string errors = errors_.str();
  EXPECT_EQ(errors.rfind("ostravik: cannot keep the best run in ", 0), 0u) << errors;
  // The first line break is the last character, so the message is exactly one line.
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(ReadText(folder_ / "ostravik"), "a file where the folder should be");
}

// The time counts only on a line that begins with "# time_left " and goes on with a number. A line
// without a number is passed over for a later one, and a carriage return at the end does no harm.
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

// A lowered speed alone makes a run assisted, as "assists 70 -" shows. A commented line or a
// longer word that starts the same doesn't count.
TEST(KeptAssistedTest, ReadsTheHeadersAssistsLine) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"ostravik-input 1\nseed 7\nassists 50 hold_to_mash\n1 0x0 -1 0 0 -\n# time_left 5 at frame "
       "1\n",
       true},
      {"ostravik-input 1\nassists 70 -\r\n1 0x0 -1 0 0 -\n", true},
      {"ostravik-input 1\nseed 7\n1 0x0 -1 0 0 -\n# time_left 5 at frame 1\n", false},
      {"ostravik-input 1\n# assists 50 -\n", false},
      {"ostravik-input 1\nassistsless\n", false},
      {"", false},
  };
  for (const auto& [text, assisted] : cases) EXPECT_EQ(KeptAssisted(text), assisted) << text;
}

// An unset, empty or relative data folder falls back to .local/share under the home folder.
// Without an absolute home folder either, there is no path at all, and so no file.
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

// Takes over the scratch folder and file_; a separate name groups these tests by what they check.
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
  // The size limit and the ignored signal are set in a child process, so the test program itself
  // keeps its normal ones.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ would kill the child at the limit. Ignored, it lets the write fail with
    // an error that ReplaceFileAtomically can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string failure = ReplaceFileAtomically(file_, std::string(100000, 'x'));
    // _exit leaves without running exit handlers or flushing buffers copied from the parent.
    // Status 0 means that the failure was reported, 1 that the write passed for a success.
    _exit(failure.empty() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit status has a meaning only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write claimed to succeed";
  EXPECT_EQ(ReadText(file_), "the old run\n");
  EXPECT_EQ(OtherFiles(file_.parent_path(), {"best-run.txt"}), std::vector<std::string>{});
}
#endif

}  // namespace
}  // namespace ostravik
