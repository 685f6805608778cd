// The timedemo's sums: per scene, the slowest frame overall and the start-up.
#include "frame/app/timedemo.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ostravik {
namespace {

using std::chrono::microseconds;

TEST(TimedemoTest, SumsPerSceneAndNamesTheSlowestFrame) {
  const Timedemo::Clock::time_point start{};
  Timedemo timedemo(start);
  // Start-up took 250 ms; then frames of 100, 900, 300 and 200 microseconds.
  auto at = start + std::chrono::milliseconds(250) - microseconds(100);
  // SceneBattle comes twice with another scene between, so its sum has to be kept by scene and not
  // by run of frames: 900 + 200 = 1100.
  const std::pair<Scene, int> frames[] = {{Scene::SceneTitle, 100},
                                          {Scene::SceneBattle, 900},
                                          {Scene::SceneStory, 300},
                                          {Scene::SceneBattle, 200}};
  for (const auto& [scene, spent] : frames) {
    // Each frame starts where the one before ended. The first starts at 249.9 ms and ends at 250
    // ms, which shows that start-up is measured to the end of the first frame.
    timedemo.Frame(scene, at, at + microseconds(spent));
    at += microseconds(spent);
  }
  EXPECT_EQ(timedemo.frames(), 4);
  EXPECT_EQ(timedemo.total(), microseconds(1500));
  EXPECT_EQ(timedemo.slowest(), microseconds(900));
  EXPECT_EQ(timedemo.startup(), std::chrono::milliseconds(250));
  EXPECT_EQ(timedemo.times(Scene::SceneBattle).frames, 2);
  EXPECT_EQ(timedemo.times(Scene::SceneBattle).total, microseconds(1100));
  EXPECT_EQ(timedemo.times(Scene::SceneBattle).slowest, microseconds(900));
  EXPECT_EQ(timedemo.times(Scene::SceneEnding).frames, 0);
  // Counted from the start point given to the constructor, not from the first frame.
  timedemo.LoadingFinished(start + std::chrono::milliseconds(1200));

  std::ostringstream out;
  timedemo.Print(out);
  const std::string text = out.str();
  // 4 frames / 0.0015 s = 2666.7, shown as 2667; the time itself is rounded to 0.002.
  EXPECT_NE(text.find("4 frames in 0.002 s, 2667 frames per second"), std::string::npos) << text;
  // Frames are numbered from 0, so the second one is frame 1.
  EXPECT_NE(text.find("slowest frame 0.900 ms, frame 1 in SceneBattle"), std::string::npos) << text;
  EXPECT_NE(text.find("start-up to the first presented frame 250.0 ms"), std::string::npos) << text;
  EXPECT_NE(text.find("every file decoded 1200.0 ms after start"), std::string::npos) << text;
  // A scene without frames gets no line.
  EXPECT_EQ(text.find("SceneEnding"), std::string::npos) << text;
}

}  // namespace
}  // namespace ostravik
