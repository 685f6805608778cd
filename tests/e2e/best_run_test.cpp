// `--replay best` and the kept best run, the real binary headless, with the
// user's data folder in the test's scratch folder.
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "game_folder.h"

namespace {

namespace fs = std::filesystem;

// Points the player data variable at the scratch folder for each test, so the game started from
// here neither reads nor writes the user's own best run. TearDown puts the old value back; saved_
// stays empty if there was none, and the variable is then unset rather than left blank.
class KeptRunTest : public ostravik::e2e::GameFolderTest {
 protected:
  void SetUp() override {
    GameFolderTest::SetUp();
    if (const char* value = std::getenv(variable_)) saved_ = value;
    ostravik::testing::SetEnvironment(variable_, Path("user-data").string());
  }
  void TearDown() override {
    if (saved_)
      ostravik::testing::SetEnvironment(variable_, *saved_);
    else
      ostravik::testing::UnsetEnvironment(variable_);
    GameFolderTest::TearDown();
  }

  fs::path Kept() const { return Path("user-data") / "ostravik" / "best-run.txt"; }

 private:
  const char* variable_ = ostravik::testing::PlayerDataVariable();
  std::optional<std::string> saved_;
};

// The trace line of the ending's first frame, or empty.
std::string EndingLine(const std::string& out) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // The autoplay summary also has this name between spaces, but it is printed after the trace,
    // so the first match is the trace line.
    if (line.find(" SceneEnding ") != std::string::npos) return line;
  }
  return {};
}

TEST_F(KeptRunTest, ReplayBestWithNoneKeptSaysSoInOneLine) {
  EXPECT_EQ(Run("--replay best"), 2);
  EXPECT_EQ(Read("err"), "ostravik: no best run is kept yet; reaching the ending keeps one\n");
  EXPECT_FALSE(fs::exists(Path("user-data")));
}

TEST_F(KeptRunTest, ReplayBestPlaysTheKeptRunAndNeitherItNorTheAutoplayerIsKept) {
  ASSERT_EQ(RunWithPack("--autoplay --seed 7 --trace --record rec.txt"), 0) << Read("err");
  const std::string ending = EndingLine(Read("out"));
  ASSERT_FALSE(ending.empty()) << Read("out");
  EXPECT_FALSE(fs::exists(Path("user-data"))) << "the built-in player's run was kept";

  const long ending_frame = std::stol(ending.substr(0, ending.find(' ')));
  // The autoplayer's run is not kept, so the test builds the kept file itself. An ending line
  // "9000 SceneEnding 1234" would add "# time_left 1234 at frame 9000".
  const std::string kept = Read("rec.txt") + "# time_left " + ending.substr(ending.rfind(' ') + 1) +
                           " at frame " + std::to_string(ending_frame) + "\n";
  fs::create_directories(Kept().parent_path());
  std::ofstream(Kept(), std::ios::binary) << kept;

  // Frames count from 0, so one more than the ending's frame number is needed to reach its trace
  // line.
  ASSERT_EQ(RunWithPack("--replay best --trace --frames " + std::to_string(ending_frame + 1)), 0)
      << Read("err");
  EXPECT_EQ(EndingLine(Read("out")), ending);
  std::ifstream file(Kept(), std::ios::binary);
  std::ostringstream now;
  now << file.rdbuf();
  EXPECT_EQ(now.str(), kept) << "the replay touched the kept run";
}

}  // namespace
