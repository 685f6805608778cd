/*
 * Checks the Story scene's page fades, length and music through the calls logged by a recording
 * kit. UpdateStory advances the frame counter and handles the music, and DrawStory turns the
 * counter into one opacity per page, so a test updates to a chosen frame and then reads back a
 * drawing.
 */
#include "scenes/story/story.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/recording_kit.h"

namespace ostravik {
namespace {

using testing::RecordingKit;

// The opacities DrawStory gives the five pages, in drawing order.
std::vector<int> PageOpacities(RecordingKit& kit, Story& story, SharedState& shared) {
  kit.ClearLog();
  story.DrawStory(kit, shared);
  std::vector<int> opacities;
  for (const std::string& line : kit.Calls("SetBlend")) {
    // Only blends of mode 1 carry a page's opacity; the SetBlend(0,0) after each page is passed
    // over. The prefix is 11 characters long, and stoi stops at the closing bracket.
    if (line.rfind("SetBlend(1,", 0) == 0) opacities.push_back(std::stoi(line.substr(11)));
  }
  return opacities;
}

TEST(StoryTest, FirstFrameDrawsPagesInOrderOpaqueWithPageOneFadingIn) {
  RecordingKit kit;
  SharedState shared;
  Story story;
  story.LoadStory(kit, shared);
  ASSERT_FALSE(story.UpdateStory(kit, shared));
  kit.ClearLog();
  story.DrawStory(kit, shared);
  std::vector<std::string> expected;
  const char* files[] = {"gra/story1.png", "gra/story2.png", "gra/story5.png", "gra/story3.png",
                         "gra/story4.png"};
  // One frame into a 60-frame fade gives 255 * 1 / 60 = 4.25, cut down to 4.
  const int opacities[] = {4, 0, 0, 0, 0};
  for (int i = 0; i < 5; ++i) {
    expected.push_back("SetBlend(1," + std::to_string(opacities[i]) + ")");
    expected.push_back("BlitImage(0,0," + std::to_string(kit.HandleOf(files[i])) + ",0)");
    expected.push_back("SetBlend(0,0)");
  }
  EXPECT_EQ(kit.Log(), expected);
}

TEST(StoryTest, PagesFadeInOnTheirTimetableAndStayClamped) {
  struct Case {
    int32_t frame;
    std::vector<int> opacities;
  } cases[] = {
      {60, {255, 0, 0, 0, 0}},           {299, {255, 0, 0, 0, 0}},
      {301, {255, 4, 0, 0, 0}},          {360, {255, 255, 0, 0, 0}},
      {761, {255, 255, 255, 0, 0}},      {1130, {255, 255, 255, 255, 127}},
      {1400, {255, 255, 255, 255, 255}},
  };
  // One story runs through the whole table, so the cases must stay in rising order of frame. At
  // 1130 the last page is 30 frames into its fade: 255 * 30 / 60 = 127.5, cut to 127.
  RecordingKit kit;
  SharedState shared;
  Story story;
  story.LoadStory(kit, shared);
  for (const Case& c : cases) {
    while (story.story_frames < c.frame) ASSERT_FALSE(story.UpdateStory(kit, shared));
    EXPECT_EQ(PageOpacities(kit, story, shared), c.opacities) << "frame " << c.frame;
  }
}

TEST(StoryTest, Lasts1401FramesWhateverIsHeldAndRestartsTheTune) {
  RecordingKit kit;
  SharedState shared;
  shared.pad_state = 0xFFFFFF;
  kit.SetPad(0xFFFFFF);
  kit.SetStick(1000, 1000);
  kit.SetHat(9000);
  Story story;
  story.LoadStory(kit, shared);
  const SoundHandle music = kit.SoundOf("sound/title.mp3");

  int frames = 0;
  bool finished = false;
  // The bound of 2000 ends the test even if the story never finishes.
  while (!finished && frames < 2000) {
    if (frames == 700) kit.SetSoundPlaying(music, false);  // the tune has ended
    finished = story.UpdateStory(kit, shared);
    ++frames;
  }
  // The 1401st update is the one that finishes, and it leaves the counter at 1400.
  EXPECT_EQ(frames, 1401);
  EXPECT_EQ(story.story_frames, 1400);
  const std::string start = "StartSound(" + std::to_string(music) + ",1,1)";
  EXPECT_EQ(kit.Calls("StartSound"), (std::vector<std::string>{start, start}));
  EXPECT_EQ(kit.Log().back(), "HaltSound(" + std::to_string(music) + ")");
  EXPECT_EQ(kit.Count("HaltSound"), 1);
  for (const char* read : {"ReadPadButtons", "ReadPadStick", "ReadPadHat", "IsKeyDown"}) {
    EXPECT_EQ(kit.Count(read), 0) << read;
  }
}

}  // namespace
}  // namespace ostravik
