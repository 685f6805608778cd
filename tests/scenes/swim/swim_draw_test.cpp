/*
 * Checks what DrawSwimStage puts on the screen, and in which order, by comparing the recording
 * kit's log with calls worked out by hand. Most tests set the stage's fields directly and draw
 * without an update, so that the camera and timers stay at the values given. World positions
 * become screen positions by subtracting the camera's x, and fractions are cut towards zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/log_lines.h"
#include "swim_fixture.h"

namespace ostravik {
namespace {

using testing::Blit;
using testing::Box;
using testing::Num;

class SwimDrawTest : public SwimTest {
 protected:
  // The hero 200 pixels right of a camera at rest at 0.
  void PlaceHero() {
    // Drawing now puts the hero at screen x 200, the centre for the command row, the time bar and
    // the messages.
    stage.camera.x = 0.0f;
    stage.hero.x = 200.0f;
  }

  void Draw() {
    kit.ClearLog();
    stage.DrawSwimStage(kit, shared);
  }

  std::vector<std::string> IconBlits() const {
    std::vector<std::string> lines;
    for (const std::string& line : kit.Calls("BlitImage")) {
      for (int slot = 0; slot < SwimInputSlots; ++slot) {
        // The slots have consecutive handles from one sheet. The leading comma keeps a handle such
        // as 5 from matching the end of 15.
        if (line.ends_with("," + std::to_string(Icon(slot)) + ",1)")) lines.push_back(line);
      }
    }
    return lines;
  }
};

TEST_F(SwimDrawTest, FirstFrameInOrder) {
  // Five splashes take six random values each, so 30 zeros settle the whole burst.
  for (int i = 0; i < 30; ++i) kit.QueueRandom({0});
  Update();
  Draw();

  // The camera has eased a tenth of the way to -100; the five splashes sit at full opacity.
  const ImageHandle splash = kit.HandleOf("gra/splash.png");
  const ImageHandle far = kit.HandleOf("gra/荒野bk_s.png");
  const ImageHandle sea = kit.HandleOf("gra/FG_sea.png");
  // With the camera at -10, the sea moves the full 10 pixels and the far layer a twentieth of
  // that: 0.5 is cut to 0, and 0.5 - 700 to -699. The hero stands at screen x 10, and half his
  // 96-pixel cell to the left is -38; his y is 340 - 64 = 276.
  std::vector<std::string> expected = {Blit(0, 0, kit.HandleOf("gra/BG_sky.png"), 0),
                                       Blit(-699, 0, far), Blit(0, 0, far),
                                       Blit(-38, 276, kit.HandleOf("gra/kadori3.png"))};
  // The whole pool is drawn, unused records too, at opacity 0. A spawned splash sits at x -0.5 +
  // 10 = 9.5, cut to 9.
  for (int i = 0; i < ParticlePoolSize; ++i) {
    const bool spawned = i < 5;
    const std::string scale = spawned ? Num(double{0.1f + 0.03f}) : "1";
    const std::string angle = spawned ? Num(double{0.0f - 0.05f}) : "0";
    expected.push_back(spawned ? "SetBlend(1,255)" : "SetBlend(1,0)");
    expected.push_back("BlitImagePivoted(" + std::string(spawned ? "9,339" : "10,0") + ",16,16," +
                       scale + "," + angle + "," + std::to_string(splash) + ",1,0)");
    expected.push_back("SetBlend(0,255)");
  }
  // Three icons of 24 pixels centred on x 10 start at -26. The bar has 101 of its 102 frames left,
  // so its half width is 36 * 101 / 102 = 35.6, which gives -25 to 45.
  for (const std::string& line :
       {Blit(-790, 0, sea), Blit(10, 0, sea), Blit(-26, 276, Icon(6)), Blit(-2, 276, Icon(8)),
        Blit(22, 276, Icon(7)), Box(-25, 305, 45, 310, PackColor(0, 255, 0)),
        Blit(0, 0, kit.HandleOf("gra/cmdirero.png")), std::string("SetBlend(0,0)")}) {
    expected.push_back(line);
  }
  EXPECT_EQ(kit.Log(), expected);
}

TEST_F(SwimDrawTest, LayersCoverTheLeftEdgeAndFailedOnesAreSkipped) {
  struct Case {
    float camera_x;
    // At camera 1500 the far layer has moved 75 pixels. The sea has moved 1500, which wraps on its
    // width of 800 to -700, with the second copy at 100.
    int far1, far2, sea1, sea2;
  } cases[] = {{-100.0f, -695, 5, -700, 100}, {1500.0f, -75, 625, -700, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.camera_x);
    stage.camera.x = c.camera_x;
    Draw();
    const auto blits = kit.Calls("BlitImage");
    const ImageHandle far = kit.HandleOf("gra/荒野bk_s.png");
    const ImageHandle sea = kit.HandleOf("gra/FG_sea.png");
    // The sky is blit 0, so the far layer's two copies come next.
    EXPECT_EQ(blits[1], Blit(c.far1, 0, far));
    EXPECT_EQ(blits[2], Blit(c.far2, 0, far));
    EXPECT_TRUE(kit.Contains(Blit(c.sea1, 0, sea)));
    EXPECT_TRUE(kit.Contains(Blit(c.sea2, 0, sea)));
  }

  // Failures must be set before the load, hence a new kit and a new stage. A failed picture has
  // width 0, and none may be drawn with the handle -1.
  kit = testing::RecordingKit();
  kit.FailPath("gra/FG_sea.png");
  kit.FailPath("gra/荒野bk_s.png");
  stage = SwimStage();
  stage.LoadSwimStage(kit, shared);
  Draw();
  EXPECT_EQ(stage.sea_width, 0);
  EXPECT_EQ(stage.far_width, 0);
  for (const std::string& line : kit.Calls("BlitImage")) {
    EXPECT_FALSE(line.ends_with(",-1,1)")) << line;
  }
}

TEST_F(SwimDrawTest, CommandRowShiftsAsCommandsAreEnteredAndTheBarShrinks) {
  struct Case {
    int32_t seq_pos, seq_timer;
    std::vector<int> icon_x;
    // The remaining icons are centred on 200 again after each command: two of them start at 200 -
    // 24 = 176. The bar follows the timer alone, so 51 of 102 frames give 18 pixels on each side.
    int bar_left, bar_right;
  } cases[] = {{0, 102, {164, 188, 212}, 164, 236},
               {1, 51, {176, 200}, 182, 218},
               {2, 17, {188}, 194, 206},
               {3, 0, {}, 200, 200}};
  const int slots[] = {4, 5, 9};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seq_pos);
    SetSequence({4, 5, 9});
    PlaceHero();
    // SetSequence resets the position and the timer, so these values must be set after it.
    stage.seq_pos = c.seq_pos;
    stage.seq_timer = c.seq_timer;
    Draw();
    std::vector<std::string> expected;
    for (size_t i = 0; i < c.icon_x.size(); ++i) {
      expected.push_back(Blit(c.icon_x[i], 276, Icon(slots[c.seq_pos + i])));
    }
    EXPECT_EQ(IconBlits(), expected);
    EXPECT_EQ(
        kit.Calls("PaintBox"),
        (std::vector<std::string>{Box(c.bar_left, 305, c.bar_right, 310, PackColor(0, 255, 0))}));
  }
}

TEST_F(SwimDrawTest, SuccessRisesAndMissFadesInPlaceOfTheCommands) {
  struct Case {
    int32_t correct_timer, miss_timer;
    std::vector<std::string> lines;
  };
  PlaceHero();
  const ImageHandle correct = kit.HandleOf("gra/correct.png");
  const ImageHandle miss = kit.HandleOf("gra/miss.png");
  // Success rises 2 pixels a frame until its timer reaches 15: at 19 it is at 260 + 2 * 4 = 268. A
  // miss sinks half a pixel a frame while it fades: at 30 it is at 260 + 30 / 2 = 275, with
  // opacity 255 * 30 / 60 = 127.5, cut to 127.
  const Case cases[] = {
      {19, 0, {Blit(72, 268, correct)}},
      {16, 0, {Blit(72, 262, correct)}},
      {15, 0, {Blit(72, 260, correct)}},
      {1, 0, {Blit(72, 260, correct)}},
      {0, 59, {"SetBlend(1,250)", Blit(150, 260, miss), "SetBlend(0,0)"}},
      {0, 30, {"SetBlend(1,127)", Blit(150, 275, miss), "SetBlend(0,0)"}},
      {0, 1, {"SetBlend(1,4)", Blit(150, 289, miss), "SetBlend(0,0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.correct_timer + c.miss_timer);
    stage.correct_timer = c.correct_timer;
    stage.miss_timer = c.miss_timer;
    Draw();
    // No update has run, so the splashes are drawn at opacity 0 and cannot be mistaken for the
    // miss's first line.
    auto shown = kit.From(c.lines.front());
    shown.resize(std::min(shown.size(), c.lines.size() + 1));
    auto expected = c.lines;
    expected.push_back(Blit(0, 0, kit.HandleOf("gra/cmdirero.png")));  // the prompt, then nothing
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(IconBlits().empty());
    EXPECT_EQ(kit.Count("PaintBox"), 0);
  }
}

TEST_F(SwimDrawTest, GoalDropsEveryDisplayAtOnceAndFadesToBlack) {
  stage.hero.x = 25000.0f;
  stage.correct_timer = 10;
  stage.frame = 70;
  // This update notices the goal and stores its frame; the cases then move only the frame counter,
  // from which the fade is worked out.
  Update();
  struct Case {
    int32_t since_goal, opacity;
  } cases[] = {{1, 4}, {30, 127}, {60, 255}, {100, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.since_goal);
    stage.frame = stage.goal_frame + c.since_goal;
    Draw();
    const std::vector<std::string> tail(kit.Log().end() - 3, kit.Log().end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"SetBlend(1," + std::to_string(c.opacity) + ")",
                                        Box(0, 0, 640, 480, PackColor(0, 0, 0)), "SetBlend(0,0)"}));
    // The one box is the black fade, so the time bar is gone as well.
    EXPECT_EQ(kit.Count("PaintBox"), 1);
    for (const char* gone : {"gra/correct.png", "gra/miss.png", "gra/cmdirero.png"}) {
      for (const std::string& line : kit.Calls("BlitImage")) {
        EXPECT_FALSE(line.ends_with("," + std::to_string(kit.HandleOf(gone)) + ",1)")) << line;
      }
    }
    EXPECT_TRUE(IconBlits().empty());
  }
}

}  // namespace
}  // namespace ostravik
