// The assists seen from the command line: a recording made by holding button
// 1 through the first run with hold to mash, at half speed, reaches the
// swimming stage and replays with neither to the same trace and checks.
#include "game_folder.h"

namespace {

using AssistsTest = ostravik::e2e::GameFolderTest;

// Button 4 leaves the title; then button 1 is held, as Space would be,
// through the story and the first run.
constexpr const char* HoldingSpace =
    "ostravik-input 1\n"
    "10 0x80 -1 0 0 -\n"
    "3000 0x10 -1 0 0 -\n";

TEST_F(AssistsTest, HoldingButtonOneWithHoldToMashReachesTheSwimAndReplaysWithoutIt) {
  Write("hold.txt", HoldingSpace);
  ASSERT_EQ(RunWithPack("--replay hold.txt --trace"), 0) << Read("err");
  EXPECT_EQ(Read("out").find("SceneSwim"), std::string::npos)
      << "without the assist one long press is one press";

  ASSERT_EQ(
      RunWithPack("--replay hold.txt --hold-to-mash --speed 50 --record assisted.txt --trace"), 0)
      << Read("err");
  const std::string trace = Read("out");
  EXPECT_NE(trace.find(" SceneSwim "), std::string::npos) << trace;
  const std::string recording = Read("assisted.txt");
  EXPECT_NE(recording.find("\nassists 50 hold_to_mash\n"), std::string::npos) << recording;
  EXPECT_NE(recording.find("\ncheck 3000 0x"), std::string::npos) << recording;

  // Replayed with no assist (the speed changes nothing headless), every
  // check value matches and the scenes change on the same frames.
  ASSERT_EQ(RunWithPack("--replay assisted.txt --trace"), 0) << Read("err");
  EXPECT_EQ(Read("out"), trace);
  EXPECT_EQ(Read("err"), "");
}

// A recording made without assists has no assists line, and a hand-made
// one that names a speed the game does not offer is refused with its line.
TEST_F(AssistsTest, ARecordingNamesAssistsOnlyWhenOneIsOnAndABadLineIsRefused) {
  Write("hold.txt", HoldingSpace);
  ASSERT_EQ(Run("--replay hold.txt --record plain.txt --frames 20"), 0) << Read("err");
  EXPECT_EQ(Read("plain.txt").find("assists"), std::string::npos) << Read("plain.txt");
  ASSERT_EQ(Run("--replay hold.txt --record slow.txt --frames 20 --speed 70"), 0) << Read("err");
  EXPECT_NE(Read("slow.txt").find("\nassists 70 -\n"), std::string::npos) << Read("slow.txt");

  Write("bad.txt", "ostravik-input 1\nassists 45 -\n1 0x80 -1 0 0 -\n");
  EXPECT_EQ(Run("--replay bad.txt"), 2);
  EXPECT_NE(Read("err").find("bad.txt: line 2: expected 'assists SPEED FLAGS'"), std::string::npos)
      << Read("err");
  EXPECT_EQ(Run("--speed 45"), 2);
  EXPECT_EQ(Read("err"),
            "ostravik: --speed wants 100, 90, 80, 70, 60 or 50 (per cent), not '45'\n");
}

}  // namespace
