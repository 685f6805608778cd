// The real binary, headless: the story and the game over in the scene chain.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/shell.h"

namespace {

namespace fs = std::filesystem;
using ostravik::testing::Quoted;
using ostravik::testing::ReadFromShell;

// Runs the game with these arguments and returns what it printed on stdout.
// Without a pack named by the test environment the game finds the build's own.
std::string PlayHeadless(const std::string& args) {
  const char* data = std::getenv("OSTRAVIK_TEST_DATA");
  const std::string data_option = data != nullptr ? "--data " + Quoted(data) + " " : "";
  int status = 0;
  std::string out =
      ReadFromShell(Quoted(OSTRAVIK_BINARY) + " --headless " + data_option + args, status);
  if (status != 0) out += "exit status " + std::to_string(status);
  return out;
}

TEST(StoryChainTest, ButtonFourOnceRunsStoryThenTimesOutToGameOverAndTitle) {
  const fs::path replay = fs::path(::testing::TempDir()) / "ostravik_story_chain_hold.txt";
  std::ofstream(replay) << "ostravik-input 1\n1 0x80 -1 0 0 -\n";
  // Nothing pressed in the first run: the countdown runs out there.
  EXPECT_EQ(PlayHeadless("--replay " + Quoted(replay.string()) + " --trace --frames 12900"),
            "0 SceneTitle 10800\n"
            "1 SceneStory 10800\n"
            "1402 SceneRun1 10800\n"
            "12202 SceneGameOver 10800\n"
            "12803 SceneTitle 10800\n");
  fs::remove(replay);
}

}  // namespace
