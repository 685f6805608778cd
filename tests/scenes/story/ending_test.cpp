/*
 * Checks the ending scene frame by frame: the load order, the hero's run-in, the picture fades,
 * the staff roll, the music and the length. The fixture loads the scene before each test and keeps
 * that log, so the load test can read it directly. The other tests mostly advance with UpdateUntil
 * and then read the log of a single draw through Draw. Time runs forward only, so frames within
 * one test have to be visited in ascending order.
 */
#include "scenes/story/ending.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/log_lines.h"
#include "support/recording_kit.h"

namespace ostravik {
namespace {

using testing::Blit;
using testing::RecordingKit;

class EndingTest : public ::testing::Test {
 protected:
  void SetUp() override { ending.LoadEnding(kit, shared); }

  // Does nothing if the frame has already been reached. A scene that finishes early fails the
  // assertion, which leaves this helper and so prevents an endless loop, but the calling test
  // carries on.
  void UpdateUntil(int32_t frame) {
    while (ending.ending_frame < frame) ASSERT_FALSE(ending.UpdateEnding(kit, shared));
  }
  std::vector<std::string> Draw() {
    // Clearing first drops load and update calls, so indexes into the result count the calls of
    // this one draw.
    kit.ClearLog();
    ending.DrawEnding(kit, shared);
    return kit.Log();
  }

  RecordingKit kit;
  SharedState shared;
  Ending ending;
};

TEST_F(EndingTest, LoadsHeroAndPicturesUnderGreenThenBackAndRollUnderBlack) {
  // The order matters because the colour key in force at loading applies to the pictures that
  // follow: green for the hero and the three pictures, black for the backdrop and the staff roll.
  EXPECT_EQ(kit.Log(), (std::vector<std::string>{
                           "SetColorKey(0,255,0)",
                           "LoadImageCells(\"gra/kadori5.png\",3,3,1,96,96,0)",
                           "LoadImageFile(\"gra/kadori0.png\",0)",
                           "LoadImageFile(\"gra/se.png\",0)",
                           "LoadImageFile(\"gra/end1.png\",0)",
                           "LoadImageFile(\"gra/end2.png\",0)",
                           "LoadImageFile(\"gra/end3.png\",0)",
                           "SetColorKey(0,0,0)",
                           "LoadImageFile(\"gra/back.bmp\",0)",
                           "LoadImageFile(\"gra/staff.png\",0)",
                           "LoadSoundFile(\"sound/ending.mp3\")",
                       }));
  EXPECT_EQ(ending.hero.anim_count, 1);
  EXPECT_EQ(ending.hero.cell_counts[0], 3);
}

TEST_F(EndingTest, HeroRunsInThenStandsAtRestFromFrame90) {
  UpdateUntil(1);
  // Entry 2 is the hero, after the backdrop and the se.png picture.
  EXPECT_EQ(Draw()[2], Blit(-138, 324, ending.hero.cells[0][0], 1));
  std::set<std::string> running;
  while (ending.ending_frame < 89) {
    UpdateUntil(ending.ending_frame + 1);
    const std::string hero = Draw()[2];
    // Cutting from the second comma drops x and y, so the set collects the distinct animation
    // cells whatever the hero's position.
    running.insert(hero.substr(hero.find(',', hero.find(',') + 1)));  // handle and flag
  }
  EXPECT_EQ(running,
            (std::set<std::string>{"," + std::to_string(ending.hero.cells[0][0]) + ",1)",
                                   "," + std::to_string(ending.hero.cells[0][1]) + ",1)",
                                   "," + std::to_string(ending.hero.cells[0][2]) + ",1)"}));

  const ImageHandle stand = kit.HandleOf("gra/kadori0.png");
  UpdateUntil(90);
  // From frame 90 the single standing picture replaces the run cells. Comparing hero.x as a float
  // below also catches drift too small to change the drawn 59.
  EXPECT_EQ(Draw()[2], Blit(59, 324, stand, 1));
  const float rest_x = ending.hero.x;
  UpdateUntil(700);
  EXPECT_EQ(ending.hero.x, rest_x);
  EXPECT_EQ(Draw()[2], Blit(59, 324, stand, 1));
}

TEST_F(EndingTest, DrawsItsSevenStepsInOrder) {
  UpdateUntil(961);
  // The pictures are drawn in the order end3, end1, end2, each with its own blend and reset. The
  // black box and the staff roll share one blend, so they fade in together. Frame 961 is the first
  // step of that fade, which gives 255 / 60 = 4.25, cut to 4.
  EXPECT_EQ(Draw(), (std::vector<std::string>{
                        Blit(0, 0, kit.HandleOf("gra/back.bmp"), 0),
                        Blit(532, 324, kit.HandleOf("gra/se.png"), 1),
                        Blit(59, 324, kit.HandleOf("gra/kadori0.png"), 1),
                        "SetBlend(1,255)",
                        Blit(0, 0, kit.HandleOf("gra/end3.png"), 1),
                        "SetBlend(0,0)",
                        "SetBlend(1,255)",
                        Blit(0, 0, kit.HandleOf("gra/end1.png"), 1),
                        "SetBlend(0,0)",
                        "SetBlend(1,255)",
                        Blit(0, 0, kit.HandleOf("gra/end2.png"), 1),
                        "SetBlend(0,0)",
                        "SetBlend(1,4)",
                        "PaintBox(0,0,640,480,0,1)",
                        Blit(0, 657, kit.HandleOf("gra/staff.png"), 0),
                        "SetBlend(0,0)",
                    }));
}

TEST_F(EndingTest, PicturesAndStaffRollFadeInOnTheTimeline) {
  struct Case {
    int32_t frame;
    std::vector<std::string> blends;  // the three pictures, then the black box
    int roll_y;
  } cases[] = {
      {1, {"SetBlend(1,0)", "SetBlend(1,0)", "SetBlend(1,0)", "SetBlend(1,0)"}, 3537},
      {120, {"SetBlend(1,0)", "SetBlend(1,0)", "SetBlend(1,0)", "SetBlend(1,0)"}, 3180},
      {121, {"SetBlend(1,4)", "SetBlend(1,0)", "SetBlend(1,0)", "SetBlend(1,0)"}, 3177},
      {180, {"SetBlend(1,255)", "SetBlend(1,0)", "SetBlend(1,0)", "SetBlend(1,0)"}, 3000},
      {430, {"SetBlend(1,255)", "SetBlend(1,127)", "SetBlend(1,0)", "SetBlend(1,0)"}, 2250},
      {741, {"SetBlend(1,255)", "SetBlend(1,255)", "SetBlend(1,255)", "SetBlend(1,0)"}, 1317},
      {1180, {"SetBlend(1,255)", "SetBlend(1,255)", "SetBlend(1,255)", "SetBlend(1,255)"}, 0},
      {2200, {"SetBlend(1,255)", "SetBlend(1,255)", "SetBlend(1,255)", "SetBlend(1,255)"}, -3060},
  };
  const ImageHandle staff = kit.HandleOf("gra/staff.png");
  for (const Case& c : cases) {
    UpdateUntil(c.frame);
    Draw();
    std::vector<std::string> blends;
    for (const std::string& line : kit.Calls("SetBlend")) {
      // Dropping the resets leaves four values, one for each picture and one for the box with the
      // roll.
      if (line != "SetBlend(0,0)") blends.push_back(line);
    }
    EXPECT_EQ(blends, c.blends) << "frame " << c.frame;
    EXPECT_TRUE(kit.Contains(Blit(0, c.roll_y, staff, 0))) << "frame " << c.frame;
  }
}

TEST_F(EndingTest, Takes2201UpdatesWithTheMusicKeptUpAndNoInputRead) {
  // Every input source is set to a held or extreme value, so an ending that could be skipped or
  // steered would show up in the update count or in the read counts below.
  kit.SetPad(0xFFFFFF);
  kit.SetStick(-1000, 1000);
  kit.SetHat(0);
  kit.SetKey(KeyZ, true);
  shared.pad_state = 0xFFFFFF;
  kit.ClearLog();
  const SoundHandle music = kit.SoundOf("sound/ending.mp3");
  int updates = 0;
  bool finished = false;
  while (!finished && updates < 3000) {
    // Silencing the tune midway must bring a second start on the next update. The first start
    // comes from the opening update, which is why two are expected.
    if (updates == 1500) kit.SetSoundPlaying(music, false);  // the tune has ended
    finished = ending.UpdateEnding(kit, shared);
    ++updates;
  }
  EXPECT_EQ(updates, 2201);
  // The last update reports the end without advancing the frame, so 2201 updates leave the counter
  // at 2200.
  EXPECT_EQ(ending.ending_frame, 2200);
  const std::string start = "StartSound(" + std::to_string(music) + ",1,1)";
  EXPECT_EQ(kit.Calls("StartSound"), (std::vector<std::string>{start, start}));
  EXPECT_EQ(kit.Calls("HaltSound"),
            std::vector<std::string>{"HaltSound(" + std::to_string(music) + ")"});
  // The halt has to be the final call, since a music check after it could start the tune again.
  EXPECT_EQ(kit.Log().back(), "HaltSound(" + std::to_string(music) + ")");
  for (const char* read : {"ReadPadButtons", "ReadPadStick", "ReadPadHat", "IsKeyDown"}) {
    EXPECT_EQ(kit.Count(read), 0) << read;
  }
}

}  // namespace
}  // namespace ostravik
