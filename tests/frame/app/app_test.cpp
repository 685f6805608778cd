/*
 * Runs the whole command, AppMain, inside the test process with a RecordingKit in place of a real
 * window. A test sets the environment, the scripted input and the kit's start result in the
 * fixture and calls Run with a command line. It then checks the exit code, both output streams,
 * the options handed to the kit factory and the files left in the test's folder. Run empties the
 * streams and the list of kits first, while the environment, the script, the start result and the
 * folder carry over. So one test can record a game and then replay it from the file.
 */
#include "frame/app/app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/utf8_path.h"
#include "support/recording_kit.h"
#include "support/text_file.h"

namespace ostravik {
namespace {

namespace fs = std::filesystem;
using testing::InputFrame;
using testing::ReadText;
using testing::RecordingKit;

// Runs the command with recording kits; each kit made takes the input script
// and start result given here, and the options it was made with are kept.
class AppTest : public ::testing::Test {
 protected:
  // The folder is named after the running test, so tests of this suite don't share files.
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              (std::string("ostravik_app_test_") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short never reached TearDown, and its files would change checks such as
    // "no best run is kept".
    fs::remove_all(folder_);
    // Creates folder_ itself on the way to data.
    fs::create_directories(folder_ / "data");
    // Without --data the game takes its assets from here, so most tests needn't name a folder.
    environment_.data_places.current = folder_ / "data";
    environment_.keyboard_help = "Keyboard: Enter is button 4\n";
    environment_.version = "1.2.3";
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Returns AppMain's exit code. Whatever a test still needs from the run before, such as its
  // trace or seed, it must copy before calling this again.
  int Run(std::vector<std::string> args) {
    out_.str("");
    errors_.str("");
    kits_made_.clear();
    const KitFactory factory = [this](const KitOptions& options) {
      // Noted as soon as the factory is called, so an empty kits_made_ means that the app gave up
      // before it asked for a kit.
      kits_made_.push_back(options);
      auto kit = std::make_unique<RecordingKit>();
      kit->init_result = init_result_;
      kit->ScriptInput(script_);
      // Random numbers and tick count both start from the seed, so a recorded game and its replay,
      // given the same seed, begin with equal kits. Without a seed the kit keeps its own starting
      // values.
      if (options.seed) {
        kit->SeedRandom(*options.seed);
        kit->tick_count = *options.seed;
      }
      return kit;
    };
    return AppMain(args, environment_, factory, out_, errors_);
  }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // following Run reads it.
    std::ofstream(folder_ / name) << text;
  }

  fs::path folder_;
  AppEnvironment environment_;
  // What the devices of the next kit give, frame by frame; empty, they give nothing scripted.
  std::vector<InputFrame> script_;
  // Anything but zero makes the kit fail to start, and Run returns that value.
  int init_result_ = 0;
  std::vector<KitOptions> kits_made_;
  std::ostringstream out_;
  std::ostringstream errors_;
};

TEST_F(AppTest, RefusesBadUsageWithOneLineAndCodeTwoBeforeTheKitStarts) {
  Write("bad.txt", "ostravik-input 1\n# fine\n1 0x0 -1 0 0 -\n2 0x0 north 0 0 -\n");
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--frames", "0"},
      {"--data", Path("no_such_folder")},
      {"--replay", Path("no_such_file")},
      {"--replay", Path("bad.txt")},
      {"--record", Path("no_such_folder/in.txt")},
      {"--screenshot", Path("no_such_folder/end.png")},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), ExitUsage) << args[0];
    const std::string error = errors_.str();
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    EXPECT_TRUE(kits_made_.empty()) << args[0];
  }
  Run({"--replay", Path("bad.txt")});
  EXPECT_NE(errors_.str().find("line 4"), std::string::npos) << errors_.str();
}

TEST_F(AppTest, AFileThatCannotBeReadOrWrittenIsRefusedWithTheReason) {
  const std::string folder = Path("data");
  const struct {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{"--replay", folder},
       "ostravik: cannot read the replay " + folder +
           " (it is a folder, not a file); --replay wants a file that --record wrote\n"},
      {{"--replay", Path("no_such_file")},
       "ostravik: cannot read the replay " + Path("no_such_file") +
           " (No such file or directory); --replay wants a file that --record wrote\n"},
      {{"--record", folder},
       "ostravik: cannot write the recording " + folder +
           " (it is a folder, not a file); --record wants a file to write\n"},
      {{"--record", Path("no_such_folder/in.txt")},
       "ostravik: cannot write the recording " + Path("no_such_folder/in.txt") +
           " (No such file or directory); --record wants a file to write\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), ExitUsage) << c.said;
    EXPECT_EQ(errors_.str(), c.said);
    EXPECT_TRUE(kits_made_.empty()) << c.said;
  }
  // The refused --record must not have replaced the folder with a file.
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(AppTest, HelpAndVersionAnswerWithoutStartingTheKit) {
  EXPECT_EQ(Run({"--help"}), 0);
  for (const char* option : {"--data", "--headless", "--frames", "--seed", "--record", "--replay",
                             "--trace", "--screenshot", "--scale", "--fullscreen", "--mute",
                             "--version", "button 4", "Keyboard: Enter is button 4"}) {
    EXPECT_NE(out_.str().find(option), std::string::npos) << option;
  }
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out_.str(), "ostravik 1.2.3\n");
  EXPECT_TRUE(kits_made_.empty());
}

TEST_F(AppTest, PassesTheOptionsToTheKitAndEndsWithItsStartResult) {
  // The failing start ends the run at once, so the options can be checked without playing a game.
  init_result_ = -1;
  EXPECT_EQ(Run({"--headless", "--mute", "--fullscreen", "--scale", "2", "--seed", "5"}), -1);
  ASSERT_EQ(kits_made_.size(), 1u);
  const KitOptions& options = kits_made_[0];
  EXPECT_EQ(fs::path(options.asset_root), folder_ / "data");
  EXPECT_TRUE(options.headless && options.mute && options.fullscreen);
  EXPECT_EQ(options.scale, 2);
  EXPECT_EQ(options.seed, 5u);
  EXPECT_TRUE(fs::is_empty(folder_ / "data"));  // nothing written unless asked
}

// The kit is told the speed: the command line's, else a replay's own (full
// speed for a file that names none), else none, and the settings decide.
TEST_F(AppTest, TheKitIsToldTheAssistsOfTheCommandLineOrTheReplay) {
  // Names both helps, yet the table expects only its speed to reach the kit: a recording already
  // holds the presses that hold_to_mash made.
  Write("slow.txt", "ostravik-input 1\nassists 50 hold_to_mash\n1 0x0 -1 0 0 -\n");
  Write("plain.txt", "ostravik-input 1\n1 0x0 -1 0 0 -\n");
  const struct {
    std::vector<std::string> args;
    std::optional<int> speed;
    std::optional<bool> hold_to_mash;
  } table[] = {
      {{}, std::nullopt, std::nullopt},
      {{"--speed", "70", "--hold-to-mash"}, 70, true},
      {{"--replay", Path("slow.txt")}, 50, std::nullopt},
      {{"--replay", Path("slow.txt"), "--speed", "80"}, 80, std::nullopt},
      {{"--replay", Path("plain.txt")}, 100, std::nullopt},
  };
  for (const auto& c : table) {
    std::vector<std::string> args = {"--headless", "--frames", "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ASSERT_EQ(Run(args), 0) << errors_.str();
    // Also guards the index into kits_made_ below.
    ASSERT_EQ(kits_made_.size(), 1u);
    EXPECT_EQ(kits_made_[0].assists.speed, c.speed) << ::testing::PrintToString(c.args);
    EXPECT_EQ(kits_made_[0].assists.hold_to_mash, c.hold_to_mash);
    EXPECT_FALSE(kits_made_[0].assists.one_press_for_two);
  }
}

// Held on the devices, button 1 reaches the running stage as presses ten
// times a second, and the recording holds those presses and names the help.
TEST_F(AppTest, HoldToMashWorksOnTheDevicesBeforeTheRecording) {
  InputFrame start, hold;
  // Button 4 leaves the title.
  start.pad = PadButton(4);
  hold.pad = PadButton(1);
  script_ = {start, hold};  // the last frame of a script stays held
  ASSERT_EQ(Run({"--headless", "--hold-to-mash", "--record", Path("rec.txt"), "--trace", "--frames",
                 "1500"}),
            0)
      << errors_.str();
  // The help is to be seen in a running stage, so the 1500 frames must have got that far.
  ASSERT_NE(out_.str().find(" SceneRun1 "), std::string::npos) << out_.str();
  const std::string recording = ReadText(folder_ / "rec.txt");
  // No --speed was given, so the file names full speed, 100.
  EXPECT_NE(recording.find("\nassists 100 hold_to_mash\n# COUNT"), std::string::npos) << recording;
  // Button 1 is 0x10. Three frames down and three up make six frames a press, which at 60 frames a
  // second is ten presses a second.
  EXPECT_NE(recording.find("\n3 0x10 -1 0 0 -\n3 0x0 -1 0 0 -\n3 0x10 -1 0 0 -\n"),
            std::string::npos)
      << recording;
}

TEST_F(AppTest, ReplayOfARecordingPlaysTheSameAndPassesItsChecks) {
  InputFrame button_four;
  button_four.pad = PadButton(4);
  // Button 4 is down in frame 2, so the trace shows the story from frame 3. Check points come
  // every 300 frames, so 700 frames hold those at 300 and 600.
  script_ = {InputFrame{}, InputFrame{}, button_four, InputFrame{}};
  ASSERT_EQ(Run({"--record", Path("in.txt"), "--frames", "700", "--trace"}), 0) << errors_.str();
  const std::string recorded_trace = out_.str();
  ASSERT_EQ(kits_made_.size(), 1u);
  const std::optional<uint32_t> seed = kits_made_[0].seed;
  ASSERT_TRUE(seed);  // drawn, so that the recording plays back the same
  const std::string file = ReadText(Path("in.txt"));
  EXPECT_EQ(file.rfind("ostravik-input 1\nseed " + std::to_string(*seed) + "\n", 0), 0u) << file;
  EXPECT_NE(file.find("\ncheck 300 0x"), std::string::npos) << file;
  EXPECT_NE(file.find("\ncheck 600 0x"), std::string::npos) << file;
  EXPECT_EQ(recorded_trace.rfind("0 SceneTitle 10800\n3 SceneStory 10800\n", 0), 0u)
      << recorded_trace;

  // With nothing scripted on the devices, the same trace can only come from the file's input.
  script_.clear();
  EXPECT_EQ(Run({"--replay", Path("in.txt"), "--frames", "700", "--trace", "--seed", "1"}), 0)
      << errors_.str();
  EXPECT_EQ(out_.str(), recorded_trace);
  EXPECT_EQ(kits_made_.at(0).seed, seed);  // the file's seed wins

  std::string tampered = file;
  // "check 600 0x" is 12 characters long, so this is the first digit of the check value. Swapping
  // it for 0, or for 1 if it is 0, changes it whatever it was.
  const size_t check = tampered.find("check 600 0x") + 12;
  tampered[check] = tampered[check] == '0' ? '1' : '0';
  Write("tampered.txt", tampered);
  // The file still parses, so this isn't refused as bad usage with 2: the game plays, and the
  // mismatch at frame 600 makes it end with 1.
  EXPECT_EQ(Run({"--replay", Path("tampered.txt"), "--frames", "700"}), 1);
  EXPECT_NE(errors_.str().find("frame 600"), std::string::npos) << errors_.str();
}

TEST_F(AppTest, ReplayBestPlaysTheKeptRunOrSaysInOneLineThatNoneIsKept) {
  // A file that isn't there yet and no place to keep one at all get the same answer.
  for (const bool has_folder : {true, false}) {
    if (has_folder)
      environment_.best_run_file = folder_ / "kept" / "best-run.txt";
    else
      environment_.best_run_file.reset();
    EXPECT_EQ(Run({"--replay", "best"}), ExitUsage);
    const std::string error = errors_.str();
    EXPECT_EQ(error, "ostravik: no best run is kept yet; reaching the ending keeps one\n");
    EXPECT_TRUE(kits_made_.empty());
  }
  // The player's folder may be named in any script: it holds the user's name.
  for (const fs::path& kept :
       {folder_ / "best-run.txt", folder_ / PathFromUtf8("山田 花子") / "best-run.txt"}) {
    SCOPED_TRACE(Utf8FromPath(kept));
    fs::create_directories(kept.parent_path());
    std::ofstream(kept) << "ostravik-input 1\nseed 99\n1 0x0 -1 0 0 -\n# time_left 5 at frame 1\n";
    environment_.best_run_file = kept;
    EXPECT_EQ(Run({"--replay", "best", "--frames", "2"}), 0) << errors_.str();
    ASSERT_EQ(kits_made_.size(), 1u);
    // Seed 99 stands only in the kept file, so it shows that "best" was read from there.
    EXPECT_EQ(kits_made_[0].seed, 99u);
  }
}

// The player's own run draws a seed, so that a kept run plays back the same;
// the built-in player's, a replay's and a headless run's are never kept.
TEST_F(AppTest, OnlyThePlayersOwnRunIsWatchedForTheBestRun) {
  environment_.best_run_file = folder_ / "best-run.txt";
  // Names no seed, since a replay's own seed would reach the kit and look like a drawn one.
  Write("in.txt", "ostravik-input 1\n1 0x0 -1 0 0 -\n");
  const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
      {{"--frames", "2"}, true},
      {{"--frames", "2", "--autoplay"}, false},
      {{"--frames", "2", "--replay", Path("in.txt")}, false},
      {{"--frames", "2", "--headless"}, false},
  };
  for (const auto& [args, watched] : cases) {
    ASSERT_EQ(Run(args), 0) << errors_.str();
    ASSERT_EQ(kits_made_.size(), 1u);
    // A drawn seed is the sign that the run is watched, for no case here asks for one with --seed
    // or --record.
    EXPECT_EQ(kits_made_[0].seed.has_value(), watched) << args.back();
  }
  // Even the watched run leaves no file, as two frames don't reach the ending.
  EXPECT_FALSE(fs::exists(folder_ / "best-run.txt"));
}

// Headless, nothing but the file gives input, so the run ends with it; in a
// window the player's devices go on from there, and one line says so.
TEST_F(AppTest, AReplayEndsWithItsFileHeadlessAndHandsOverInAWindow) {
  Write("hold.txt", "ostravik-input 1\n3 0x0 -1 0 0 -\n1 0x80 -1 0 0 -\n");
  InputFrame button_one;
  button_one.pad = PadButton(1);
  const std::string handover =
      "replay: the input ends after frame 4; the controller and keyboard take over\n";
  const struct {
    std::vector<std::string> options;
    std::string recorded;  // the frames the game read, as runs
    std::string said;
  } cases[] = {
      {{"--headless"}, "3 0x0 -1 0 0 -\n1 0x80 -1 0 0 -\n", ""},
      {{"--headless", "--frames", "7"}, "3 0x0 -1 0 0 -\n1 0x80 -1 0 0 -\n3 0x0 -1 0 0 -\n", ""},
      {{"--frames", "7"}, "3 0x0 -1 0 0 -\n1 0x80 -1 0 0 -\n3 0x10 -1 0 0 -\n", handover},
  };
  for (const auto& c : cases) {
    // Button 1 is held on the devices from the start, yet it may show in the recording only after
    // frame 4 and only in a window. There the seven frames are 3 idle, 1 with 0x80 and 3 with
    // 0x10; headless, the last 3 are idle.
    script_ = {button_one};
    std::vector<std::string> args = {"--replay", Path("hold.txt"), "--record", Path("rec.txt")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(Run(args), 0) << errors_.str();
    const std::string recorded = ReadText(Path("rec.txt"));
    // Skips the header, which ends in KEYS and a line break, five characters. The rest must match
    // exactly, and seven frames are too few for a check line.
    const size_t runs = recorded.find("KEYS\n") + 5;
    EXPECT_EQ(recorded.substr(runs), c.recorded) << c.options.size();
    EXPECT_EQ(errors_.str(), c.said) << c.options.size();
  }
}

}  // namespace
}  // namespace ostravik
