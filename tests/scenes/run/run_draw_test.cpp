/*
 * Checks how the running stage is drawn by reading the text log of a recording kit in place of a
 * screen. The tests set positions directly or step the stage, call DrawRunStage, and compare whole
 * log lines or values parsed from them. The fixture hands over an empty log after loading; the
 * test that draws step after step clears it each time, because the helpers scan the log from its
 * start. Expected screen positions are world positions minus the camera, cut toward zero to
 * integers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "scenes/run/run_fixture.h"
#include "support/log_lines.h"

namespace ostravik {
namespace {

using testing::Blit;
using testing::Num;

// The x of every BlitImage of one image, in drawing order.
std::vector<int> BlitXs(const testing::RecordingKit& kit, ImageHandle image) {
  std::vector<int> xs;
  // Matching on the handle plus a closing flag of 1 leaves out the sky, which is drawn with flag
  // 0. The leading comma keeps handle 3 from matching 13.
  const std::string tail = "," + std::to_string(image) + ",1)";
  for (const std::string& line : kit.Calls("BlitImage")) {
    if (line.ends_with(tail)) {
      // The text after the bracket starts with x, and stoi stops at the comma, so a negative x is
      // read correctly too.
      xs.push_back(std::stoi(line.substr(std::string("BlitImage(").size())));
    }
  }
  return xs;
}

// The opacity in force when `line` was drawn.
int BlendAt(const testing::RecordingKit& kit, const std::string& line) {
  const auto& log = kit.Log();
  // -1 means the line was drawn before any mode 1 blend, and -2 means it is not in the log. Mode 0
  // resets are skipped, so they leave the last value standing.
  int blend = -1;
  for (const std::string& entry : log) {
    if (entry == line) return blend;
    if (entry.rfind("SetBlend(1,", 0) == 0) blend = std::stoi(entry.substr(11));
  }
  return -2;
}

TEST(RunDrawingTest, DrawsEveryLayerInOrderBackToFront) {
  RunFixture f;
  RunStage& s = f.stage;
  s.camera.x = 1234.5f;
  s.hero.x = 1300.0f;
  s.hero.speed = 10.0f;
  s.frame = 7;
  s.dust[0].alpha = 300.0f;  // out of range both ways: the kit is given 255 and 0
  s.dust[0].x = 1250.7f;
  s.dust[0].y = 400.2f;
  s.dust[1].alpha = -5.0f;
  s.DrawRunStage(f.kit, f.shared);

  const ImageHandle far = f.kit.HandleOf("gra/荒野bk.png");
  const ImageHandle near = f.kit.HandleOf("gra/荒野.png");
  const ImageHandle dust = f.kit.HandleOf("gra/dust.png");
  // The second far copy lands at 700 - 61.725 = 638.275, cut to 638. For the near layer 1234.5
  // wraps to 434.5, which gives -434 and 365. The hero's 17 comes from 1300 - 1234.5 - 48, where
  // 48 is half his 96-pixel cell.
  std::vector<std::string> expected = {
      Blit(0, 0, f.kit.HandleOf("gra/BG_sky.png"), 0),
      Blit(-61, 0, far, 1),  // s = 61.725 against a 700-wide layer
      Blit(638, 0, far, 1),
      Blit(-434, 0, near, 1),  // s = 1234.5 against an 800-wide layer
      Blit(365, 0, near, 1),
      Blit(17, 324, f.kit.HandleOf("gra/kadori1.png"), 1),
  };
  // The whole pool is drawn, active or not. Untouched records sit at world x 0, hence -1234, and
  // the pivots of 16.5 and 8.5 are cut to 16 and 8.
  for (int i = 0; i < ParticlePoolSize; ++i) {
    const bool moved = i == 0;
    expected.push_back(i == 0 ? "SetBlend(1,255)" : "SetBlend(1,0)");
    expected.push_back("BlitImagePivoted(" + std::string(moved ? "16,400" : "-1234,0") +
                       ",16,8,1,0," + std::to_string(dust) + ",1,0)");
    expected.push_back("SetBlend(0,255)");
  }
  const double pulse = std::sin(14.0 * 3.14159 * 0.2) * 0.03 + 0.3;
  // A speed of 10 turns the needle by 21.6 / 150 = 0.144 of a circle, about 0.905 radians.
  const double needle = 10.0 * 2.16 / 150.0 * 6.28318;
  const std::vector<std::string> overlay = {
      "SetBlend(1,255)",
      Blit(0, 0, f.kit.HandleOf("gra/renda.png"), 1),
      "BlitImagePivoted(120,120,100,100," + Num(pulse) + ",0," +
          std::to_string(f.kit.HandleOf("gra/ボタン1.png")) + ",1,0)",
      Blit(360, 220, f.kit.HandleOf("gra/taco_base.png"), 1),
      "BlitImagePivoted(488,348,32,128,1," + Num(needle) + "," +
          std::to_string(f.kit.HandleOf("gra/taco_pointer.png")) + ",1,0)",
      "SetBlend(0,0)",
  };
  expected.insert(expected.end(), overlay.begin(), overlay.end());
  EXPECT_EQ(f.kit.Log(), expected);
}

TEST(RunDrawingTest, LayersWrapForAnyCameraPosition) {
  // A negative camera must still cover the left edge: -33.5 wraps to 766.5 on the near layer, so
  // its copies start at -766 and 33. The far layer scrolls by -1.675, wraps to 698.325 and starts
  // at -698 and 1.
  struct Case {
    float camera_x;
    std::vector<int> near_xs;  // 800 wide, scrolling with the camera
    std::vector<int> far_xs;   // 700 wide, at a twentieth of it
  } cases[] = {
      {-33.5f, {-766, 33}, {-698, 1}},     {-1633.5f, {-766, 33}, {-618, 81}},
      {0.0f, {0, 800}, {0, 700}},          {1600.0f, {0, 800}, {-80, 620}},
      {56789.25f, {-789, 10}, {-39, 660}},
  };
  for (const Case& c : cases) {
    RunFixture f;
    f.stage.camera.x = c.camera_x;
    f.stage.DrawRunStage(f.kit, f.shared);
    EXPECT_EQ(BlitXs(f.kit, f.kit.HandleOf("gra/荒野.png")), c.near_xs) << c.camera_x;
    EXPECT_EQ(BlitXs(f.kit, f.kit.HandleOf("gra/荒野bk.png")), c.far_xs) << c.camera_x;
  }
}

TEST(RunDrawingTest, MissingLayerDrawsNothingAndLeavesTheOthersAlone) {
  for (const float camera_x : {0.0f, -33.5f, 5000.0f}) {
    testing::RecordingKit kit;
    SharedState shared;
    RunStage stage;
    kit.FailPath("gra/荒野.png");
    kit.SetImageSize("gra/荒野bk.png", 700, 480);
    stage.LoadRunStage(kit, shared, 0);
    stage.camera.x = camera_x;
    kit.ClearLog();
    stage.DrawRunStage(kit, shared);
    // The failed image has handle -1, and its two blits are still issued with that handle.
    EXPECT_EQ(BlitXs(kit, -1).size(), 2u) << camera_x;
    EXPECT_EQ(BlitXs(kit, kit.HandleOf("gra/荒野bk.png")).size(), 2u) << camera_x;
  }
}

TEST(RunDrawingTest, AfterTheGoalTheOverlayFadesOutAndTheScreenGoesBlack) {
  RunFixture f;
  f.Update();
  f.stage.DrawRunStage(f.kit, f.shared);
  EXPECT_EQ(f.kit.Count("PaintBox"), 0);

  // Both fades last 60 steps, with the box one step ahead. At step 1 the overlay is 255 * 59 / 60
  // = 250.75 and the box 255 * 2 / 60 = 8.5, cut to 250 and 8.
  struct Expected {
    int step;  // update steps since the goal step
    int overlay;
    int box;
  } expected[] = {{0, 255, 4}, {1, 250, 8}, {59, 4, 255}, {60, 0, 255}, {100, 0, 255}};
  f.stage.hero.x = 30000.0f;
  const std::string renda = Blit(0, 0, f.kit.HandleOf("gra/renda.png"), 1);
  const std::string box = "PaintBox(0,0,640,480,0,1)";
  int step = 0;
  for (const Expected& e : expected) {
    bool finished = false;
    // The step counter carries over between rows, so the rows must stay in ascending order.
    // Clearing the log here leaves just the last step's calls for the checks below.
    for (; step <= e.step; ++step) {
      f.kit.ClearLog();
      finished = f.Update();
      f.stage.DrawRunStage(f.kit, f.shared);
    }
    EXPECT_EQ(finished, e.step == 100);
    EXPECT_EQ(BlendAt(f.kit, renda), e.overlay) << "step " << e.step;
    EXPECT_EQ(BlendAt(f.kit, box), e.box) << "step " << e.step;
    EXPECT_EQ(f.kit.Log().back(), "SetBlend(0,0)");
  }
}

}  // namespace
}  // namespace ostravik
