// The ostravik binary run headless with replay files, the trace and screenshots.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / (std::string("ostravik_e2e_test_") +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "data");  // no assets: each missing one gives a line on stderr
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the game in the test's folder; stdout and stderr land in out and err.
  int Run(const std::string& args) {
    const std::string command = "cd '" + folder_.string() + "' && '" OSTRAVIK_BINARY
                                "' --headless --data data " + args + " >out 2>err";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name) << text;
  }
  std::string Read(const std::string& name) { return ReadFile(folder_ / name); }

  fs::path folder_;
};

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
  EXPECT_FALSE(fs::exists(folder_ / "never.png"));
}

}  // namespace
