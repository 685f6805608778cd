/*
 * Checks how a list of argument strings becomes options or a one-line error, and which of several
 * folders is picked for the game data. The parser tests hand ParseCommandLine the arguments alone,
 * without a program name, and look at the options or the error of what comes back. The folder test
 * makes real directories in a fixture and passes them as candidates to DefaultDataFolder.
 */
#include "frame/app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/app/data_folder.h"

namespace ostravik {
namespace {

namespace fs = std::filesystem;

TEST(CommandLineTest, ReadsEveryOption) {
  const CommandLineParse parse = ParseCommandLine(
      {"--data",     "pack",         "--headless",   "--frames",       "9000000000",
       "--seed",     "4294967295",   "--record",     "in.txt",         "--replay",
       "old.txt",    "--trace",      "--screenshot", "s.png",          "--scale",
       "3",          "--fullscreen", "--mute",       "--help",         "--version",
       "--timedemo", "--speed",      "60",           "--hold-to-mash", "--one-press-for-two"});
  // --autoplay needs a parse of its own: together with --replay, which the long list holds, it is
  // refused.
  EXPECT_TRUE(ParseCommandLine({"--autoplay"}).options.autoplay);
  ASSERT_EQ(parse.error, "");
  const CommandLine& o = parse.options;
  EXPECT_EQ(o.data, "pack");
  EXPECT_TRUE(o.headless && o.trace && o.fullscreen && o.mute && o.help && o.version && o.timedemo);
  // 9000000000 does not fit in 32 bits, so this fails if the frame count is ever narrowed.
  EXPECT_EQ(o.frames, 9000000000);
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.record, "in.txt");
  EXPECT_EQ(o.replay, "old.txt");
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.speed, 60);
  EXPECT_TRUE(o.hold_to_mash && o.one_press_for_two);

  const CommandLine none = ParseCommandLine({}).options;
  EXPECT_FALSE(none.data || none.frames || none.seed || none.headless || none.trace ||
               none.timedemo || none.speed || none.hold_to_mash || none.one_press_for_two);
  // Here 0 stands for "not given"; it cannot be mistaken for a typed value, since --scale 0 is
  // refused.
  EXPECT_EQ(none.scale, 0);
}

// The table comes from docs/facts; a row the parser has no way to take would
// be shown by --help and then refused.
TEST(CommandLineTest, TakesEveryOptionOfTheTable) {
  // The loop below would pass on an empty table, so a least size is asked for first.
  ASSERT_GE(OptionTable().size(), 15u);
  for (const OptionInfo& option : OptionTable()) {
    std::vector<std::string> args = {std::string(option.name)};
    // A number every valued option takes: a speed is a whole ten per cent.
    if (!option.value.empty()) args.push_back(option.name == "--speed" ? "50" : "2");
    EXPECT_EQ(ParseCommandLine(args).error, "") << option.name;
    if (!option.value.empty()) {
      EXPECT_EQ(ParseCommandLine({args[0]}).error, args[0] + " needs a value (see --help)");
    }
  }
}

TEST(CommandLineTest, RefusesABadOptionOrValueInOneLine) {
  // The numbers sit just past the limits: 4294967296 is one more than the largest 32-bit seed, 0
  // and 17 lie on either side of the scales, and 75 falls between two speeds.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},        {"-h"},
      {"extra"},          {"--autoplay", "--replay", "old.txt"},
      {"--frames"},       {"--frames", "0"},
      {"--frames", "-5"}, {"--frames", "12x"},
      {"--seed", "-1"},   {"--seed", "4294967296"},
      {"--scale", "0"},   {"--scale", "17"},
      {"--data"},         {"--data", ""},
      {"--record"},       {"--replay", ""},
      {"--screenshot"},   {"--trace", "--seed", ""},
      {"--speed", "40"},  {"--speed", "75"},
      {"--speed", "110"}, {"--speed", "fast"},
  };
  for (const auto& args : cases) {
    const std::string error = ParseCommandLine(args).error;
    EXPECT_NE(error, "") << args[0];
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  EXPECT_EQ(ParseCommandLine({"--speed", "75"}).error,
            "--speed wants 100, 90, 80, 70, 60 or 50 (per cent), not '75'");
}

// Gives each test a fresh folder tree named after the test, so that tests do not see each other's
// folders.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            (std::string("ostravik_data_folder_test_") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that died before TearDown may have left.
    fs::remove_all(root_);
    fs::create_directories(root_ / "plain");
    // The gra subfolder is what makes a working folder count as game data; "plain" lacks it and is
    // passed over.
    fs::create_directories(root_ / "with_gra" / "gra");
    fs::create_directories(root_ / "build");
    fs::create_directories(root_ / "install");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_F(DataFolderTest, PrefersEnvironmentThenWorkingFolderThenInstallThenBuild) {
  const fs::path missing = root_ / "missing";
  const struct {
    const char* name;
    // The fields run environment, working folder, build, install, but an existing install folder
    // is preferred to the build one. With neither, the working folder is the answer even without
    // gra.
    DataPlaces places;
    fs::path expected;
  } cases[] = {
      {"environment",
       {"/env/pack", root_ / "with_gra", root_ / "build", root_ / "install"},
       "/env/pack"},
      {"empty environment", {"", root_ / "with_gra", root_ / "build", root_}, root_ / "with_gra"},
      {"working folder",
       {std::nullopt, root_ / "with_gra", root_ / "build", root_},
       root_ / "with_gra"},
      {"build pack", {std::nullopt, root_ / "plain", root_ / "build", missing}, root_ / "build"},
      {"installed pack",
       {std::nullopt, root_ / "plain", root_ / "build", root_ / "install"},
       root_ / "install"},
      {"nothing found", {std::nullopt, root_ / "plain", missing, missing}, root_ / "plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefaultDataFolder(c.places), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace ostravik
