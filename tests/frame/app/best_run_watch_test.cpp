#include "frame/app/best_run_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/best_run.h"
#include "frame/app/best_run_overlay.h"
#include "frame/app/tracer.h"
#include "frame/loop/fake_scenes.h"
#include "frame/loop/time_display.h"
#include "support/shell.h"
#include "support/text_file.h"

namespace ostravik {
namespace {

namespace fs = std::filesystem;
using testing::FakeGame;
using testing::InputFrame;
using testing::ReadText;
using Lines = std::vector<std::string>;

const Lines NoLines;
// The running stages' length in the kept run.
constexpr int KeptRunFrames = 300;

Lines TitleLines(const std::string& time) {
  return {"最高記録 / BEST RUN", time, "Backspace or pad Back: watch it"};
}

InputFrame Pressing(PadBits pad) {
  InputFrame frame;
  frame.pad = pad;
  return frame;
}

// The time left in the first frame of the ending in a trace, or -1.
int32_t EndingTimeLeft(const std::string& trace) {
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" SceneEnding ") != std::string::npos) {
      return std::stoi(line.substr(line.rfind(' ') + 1));
    }
  }
  return -1;
}

// Where in the log a line that begins with `start` first is, from `from`
// on; the log's size when nowhere.
size_t Find(const Lines& log, const std::string& start, size_t from = 0) {
  const auto found = std::find_if(log.begin() + static_cast<std::ptrdiff_t>(from), log.end(),
                                  [&](const std::string& line) { return line.starts_with(start); });
  return static_cast<size_t>(found - log.begin());
}

// The player's own play of the stand-in game in a window: the kept run's
// keeper, its lines over the picture and its watching from the title.
class BestRunWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("ostravik_best_run_watch_" + std::to_string(testing::ProcessId()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = folder_ / "best-run.txt";
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Plays `frames` frames under `seed` from the scripted devices, the running
  // stages taking `run_frames` frames each; returns the trace of the
  // player's frames.
  std::string Play(FakeGame& game, uint32_t seed, std::vector<InputFrame> script, int run_frames,
                   int64_t frames) {
    game.kit.SeedRandom(seed);
    game.kit.tick_count = seed;
    game.run_stage.finish_at = run_frames;
    game.kit.ScriptInput(std::move(script));
    std::ostringstream trace;
    Tracer tracer(trace);
    BestRunKeeper keeper(seed, file_, out_, errors_);
    BestRunOverlay overlay(game.kit, file_, keeper);
    BestRunWatch watch(game.kit, game.loop, file_, seed, overlay, errors_);
    DevicesInput devices(game.kit);
    PlayOptions options;
    options.frame_limit = frames;
    EXPECT_EQ(
        PlayGameWatchingBestRun(game.kit, game.loop, devices, {&tracer, &keeper, &overlay, &watch},
                                watch, options, errors_),
        ExitClosed);
    return trace.str();
  }

  // A play-through that leaves the title in its third frame and is kept.
  int32_t KeepARun() {
    FakeGame game;
    const int32_t time_left =
        EndingTimeLeft(Play(game, 7, {{}, {}, Pressing(PadButton(4)), {}}, KeptRunFrames, 1200));
    EXPECT_EQ(KeptTimeLeft(ReadText(file_)), time_left);
    return time_left;
  }

  fs::path folder_;
  fs::path file_;
  std::ostringstream out_;
  std::ostringstream errors_;
};

TEST(BestRunOverlayTest, TheTitleShowsTheKeptTimeAndWhetherItWasAssisted) {
  const std::string kept =
      "ostravik-input 1\nseed 7\n1 0x0 -1 0 0 -\n# time_left 5400 at frame 1\n";
  const std::string assisted =
      "ostravik-input 1\nseed 7\nassists 50 hold_to_mash\n"
      "1 0x0 -1 0 0 -\n# time_left 5400 at frame 1\n";
  EXPECT_EQ(TitleOverlay(std::nullopt), NoLines);
  EXPECT_EQ(TitleOverlay("ostravik-input 1\n1 0x0 -1 0 0 -\n"), NoLines);
  EXPECT_EQ(TitleOverlay(kept), TitleLines("残り時間: 90.0秒"));
  EXPECT_EQ(TitleOverlay(assisted), TitleLines("残り時間: 90.0秒  (assisted)"));
  // As the stages show it, in single precision.
  EXPECT_EQ(TimeLeftText(10799), "残り時間: 180.0秒");
}

// The lines the kit is handed as one play-through after another reaches
// the ending: a new best and then a slower one.
TEST_F(BestRunWatchTest, TheEndingShowsTheTimeLeftAndANewBest) {
  FakeGame first;
  const int32_t best = EndingTimeLeft(Play(first, 7, {Pressing(PadButton(4)), {}}, 200, 900));
  ASSERT_GT(best, 0);
  const std::string best_time = TimeLeftText(best);
  EXPECT_EQ(first.kit.overlays(),
            (std::vector<Lines>{
                NoLines, NoLines, {"新記録 / NEW BEST", best_time}, TitleLines(best_time)}));

  FakeGame second;
  const int32_t slower = EndingTimeLeft(Play(second, 9, {Pressing(PadButton(4)), {}}, 250, 900));
  ASSERT_LT(slower, best);
  EXPECT_EQ(second.kit.overlays(),
            (std::vector<Lines>{
                TitleLines(best_time), NoLines, {TimeLeftText(slower)}, TitleLines(best_time)}));
  EXPECT_EQ(errors_.str(), "");
}

// The watch button on the title plays the kept run under its own seed, its
// check points met, to its ending and back to the title; the player's
// observers never hear of it, and the player then plays on under their own
// seed.
TEST_F(BestRunWatchTest, TheWatchButtonPlaysTheKeptRunAndComesBackToTheTitle) {
  const int32_t kept_time = KeepARun();
  const std::string kept = ReadText(file_);
  ASSERT_GE(ParseInput(kept).script.checks.size(), 2u) << kept;

  FakeGame game;
  const std::string trace = Play(game, 11, {{}, Pressing(WatchButton), {}}, KeptRunFrames, 2000);
  EXPECT_EQ(errors_.str(), "");
  EXPECT_EQ(trace, "0 SceneTitle 10800\n") << "the player's observers heard the watched run";
  EXPECT_EQ(ReadText(file_), kept);

  const Lines log = game.trail.Lines();
  const size_t watched = Find(log, "UseSeed(7)");
  const size_t back = Find(log, "UseSeed(11)", watched);
  ASSERT_LT(back, log.size());
  EXPECT_EQ(log[watched + 1], "HaltAllSounds()");
  const size_t ending = Find(log, "ending.Update t=" + std::to_string(kept_time), watched);
  EXPECT_LT(ending, back) << "the watched run did not reach the ending with the kept time";
  EXPECT_EQ(game.kit.overlays(),
            (std::vector<Lines>{TitleLines(TimeLeftText(kept_time)), WatchingOverlay(), NoLines,
                                WatchingOverlay(), TitleLines(TimeLeftText(kept_time))}));
}

// Pressing and letting go of a button leaves the watched run part-way; a
// kept run that no longer plays as it was says so in one line. Either way
// the title is back and the player plays on.
TEST_F(BestRunWatchTest, ThePlayerLeavesTheWatchedRunOrItStopsWhereItDiffers) {
  KeepARun();
  struct Case {
    const char* name;
    bool tamper;
    std::vector<InputFrame> script;
    std::string said;
  };
  std::vector<InputFrame> leaving = {{}, Pressing(WatchButton)};
  leaving.resize(60);
  leaving.push_back(Pressing(PadButton(1)));
  leaving.push_back({});
  const Case cases[] = {
      {"left", false, leaving, ""},
      {"differs",
       true,
       {{}, Pressing(WatchButton), {}},
       "replay: the game's state differs from the recording at frame 300\n"},
  };
  const std::string kept = ReadText(file_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = kept;
    if (c.tamper) text.replace(text.find("check 300 0x") + 12, 4, "dead");
    std::ofstream(file_, std::ios::binary) << text;
    errors_.str("");
    FakeGame game;
    std::vector<InputFrame> script = c.script;
    // Back at the title, the player starts a play-through of their own.
    script.resize(400);
    script.push_back(Pressing(PadButton(4)));
    script.push_back({});
    const std::string trace = Play(game, 11, script, KeptRunFrames, 420);
    EXPECT_EQ(errors_.str(), c.said);
    const Lines log = game.trail.Lines();
    const size_t back = Find(log, "UseSeed(11)", Find(log, "UseSeed(7)"));
    ASSERT_LT(back, log.size());
    EXPECT_EQ(Find(log, "ending.Update", 0), log.size()) << "the ending was reached";
    EXPECT_NE(trace.find(" SceneStory "), std::string::npos) << trace;
    EXPECT_EQ(game.kit.overlays().back(), NoLines);
  }
}

}  // namespace
}  // namespace ostravik
