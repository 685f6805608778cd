// The ostravik binary run headless with replay files, the trace and screenshots.
#include "game_folder.h"

namespace {

using HeadlessTest = ostravik::e2e::GameFolderTest;

TEST_F(HeadlessTest, HoldingButtonFourForOneFrameLeavesTheTitle) {
  Write("hold.txt", "ostravik-input 1\n1 0x80 -1 0 0 -\n");
  ASSERT_EQ(Run("--replay hold.txt --trace --frames 2"), 0) << Read("err");
  EXPECT_EQ(Read("out"), "0 SceneTitle 10800\n1 SceneStory 10800\n");
}

TEST_F(HeadlessTest, ReplayOfARecordingGivesTheSameTraceAndScreenshot) {
  Write("hold.txt", "ostravik-input 1\n3 0x0 -1 0 0 -\n1 0x80 -1 0 0 -\n");
  ASSERT_EQ(Run("--replay hold.txt --record rec.txt --trace --frames 650 --screenshot a.png"), 0)
      << Read("err");
  const std::string trace = Read("out");
  EXPECT_EQ(trace.rfind("0 SceneTitle 10800\n4 SceneStory 10800\n", 0), 0u) << trace;
  const std::string recording = Read("rec.txt");
  EXPECT_NE(recording.find("\ncheck 600 0x"), std::string::npos) << recording;

  ASSERT_EQ(Run("--replay rec.txt --trace --frames 650 --screenshot b.png"), 0) << Read("err");
  EXPECT_EQ(Read("out"), trace);
  const std::string shot = Read("a.png");
  EXPECT_EQ(shot.substr(0, 4), "\x89PNG");
  EXPECT_EQ(Read("b.png"), shot);
}

TEST_F(HeadlessTest, RefusesAMalformedReplayBeforeStarting) {
  Write("bad.txt", "ostravik-input 1\n1 0x80 -1 0 0 -\n1 0x80 up 0 0 -\n");
  EXPECT_EQ(Run("--replay bad.txt --trace --screenshot never.png"), 2);
  EXPECT_NE(Read("err").find("line 3"), std::string::npos) << Read("err");
  EXPECT_EQ(Read("out"), "");
  EXPECT_FALSE(std::filesystem::exists(Path("never.png")));
}

// The README's own example: without --frames a headless replay ends with its
// file, the screenshot showing the last frame; --frames still runs exactly N.
TEST_F(HeadlessTest, AReplayEndsWithItsLastFrameUnlessFramesSaysOtherwise) {
  Write("hold.txt", "ostravik-input 1\n3 0x0 -1 0 0 -\n1 0x80 -1 0 0 -\n2 0x0 -1 0 0 -\n");
  ASSERT_EQ(Run("--replay hold.txt --trace --screenshot end.png"), 0) << Read("err");
  EXPECT_EQ(Read("out"), "0 SceneTitle 10800\n4 SceneStory 10800\n");
  EXPECT_EQ(Read("err").find("replay:"), std::string::npos) << "no devices to hand over to";
  ASSERT_EQ(Run("--replay hold.txt --frames 6 --screenshot six.png"), 0) << Read("err");
  EXPECT_EQ(Read("end.png").substr(1, 3), "PNG");
  EXPECT_EQ(Read("six.png"), Read("end.png"));

  const struct {
    int frames;
    std::string trace;
  } limits[] = {{4, "0 SceneTitle 10800\n"}, {900, "0 SceneTitle 10800\n4 SceneStory 10800\n"}};
  for (const auto& limit : limits) {
    const std::string frames = std::to_string(limit.frames);
    ASSERT_EQ(Run("--replay hold.txt --trace --timedemo --frames " + frames), 0) << Read("err");
    EXPECT_EQ(Read("out").substr(0, limit.trace.size()), limit.trace) << frames;
    EXPECT_NE(Read("out").find("timedemo: " + frames + " frames in"), std::string::npos)
        << Read("out");
  }

  // A file without frames plays none, and says that there is no last frame to show.
  Write("empty.txt", "ostravik-input 1\nseed 3\n");
  EXPECT_EQ(Run("--replay empty.txt --screenshot none.png"), 1);
  EXPECT_NE(Read("err").find("no frame was drawn"), std::string::npos) << Read("err");
  EXPECT_FALSE(std::filesystem::exists(Path("none.png")));
}

// Found out before the game starts, not after it has run.
TEST_F(HeadlessTest, AScreenshotThatCannotBeWrittenIsRefusedFirst) {
  Write("file.txt", "not a folder");
  std::filesystem::create_directories(Path("folder"));
  const struct {
    const char* path;
    const char* why;
  } cases[] = {
      {"missing/end.png", "there is no folder missing"},
      {"file.txt/end.png", "file.txt is not a folder"},
      {"folder", "it is a folder"},
      {"folder/", "it names a folder"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(std::string("--frames 2 --trace --screenshot ") + c.path), 2) << c.path;
    EXPECT_EQ(Read("err"), std::string("ostravik: cannot write the screenshot ") + c.path + " (" +
                               c.why + ")\n");
    EXPECT_EQ(Read("out"), "") << c.path;
  }
  EXPECT_FALSE(std::filesystem::exists(Path("missing")));
  EXPECT_TRUE(std::filesystem::is_empty(Path("folder")));
}

// The folder's missing gra/ and sound/ are one line, however many files the
// game asks for, and the game plays on.
TEST_F(HeadlessTest, AnAssetFolderWithoutGraAndSoundIsNamedOnce) {
  Write("hold.txt", "ostravik-input 1\n1 0x80 -1 0 0 -\n");
  ASSERT_EQ(Run("--replay hold.txt --frames 2 --trace"), 0) << Read("err");
  EXPECT_EQ(Read("out"), "0 SceneTitle 10800\n1 SceneStory 10800\n");
  EXPECT_EQ(Read("err"),
            "ostravik: data: holds neither gra/ nor sound/; the game plays without its "
            "pictures and sounds\n");

  // With either of them, each missing file is named as before.
  std::filesystem::create_directories(Path("data/sound"));
  ASSERT_EQ(Run("--replay hold.txt --frames 2"), 0) << Read("err");
  EXPECT_NE(Read("err").find("data/gra/"), std::string::npos) << Read("err");
  EXPECT_EQ(Read("err").find("neither"), std::string::npos) << Read("err");
}

}  // namespace
