/*
 * Checks what the event stage draws by comparing the recording kit's log with text built from the
 * same arguments. DrawHarness loads a stage and writes the task, its counters and its done flag
 * straight into the fields, so a moment deep in a task needs no steps to reach. Draw then empties
 * the log and returns the lines of one DrawEventStage call. Some tests compare the whole list and
 * so fix the order of the layers too; others pick out one prompt or bar.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenes/event/event_fixture.h"
#include "support/log_lines.h"

namespace ostravik {
namespace {

using testing::Blit;
using testing::Box;
using testing::Num;

const std::string Green = std::to_string(PackColor(0, 255, 0));

std::string Blend(int mode, int value) {
  return "SetBlend(" + std::to_string(mode) + "," + std::to_string(value) + ")";
}
std::string Pivoted(int x, double scale, ImageHandle handle) {
  return "BlitImagePivoted(" + std::to_string(x) + ",240,100,100," + Num(scale) + ",0," +
         std::to_string(handle) + ",1,0)";
}
const std::string BlackScreen = Box(0, 0, 640, 480, PackColor(0, 0, 0));

// A harness whose stage is at the given point of a task.
struct DrawHarness : EventHarness {
  DrawHarness(EventTask t, int32_t task_frames, bool done, int32_t success_frames) {
    stage.task = t;
    stage.task_frames = task_frames;
    stage.task_done[t] = done;
    stage.success_frames = success_frames;
  }
  const std::vector<std::string>& Draw() {
    kit.ClearLog();
    stage.DrawEventStage(kit, shared);
    return kit.Log();
  }
};

// The log line just before a drawing of `handle`.
std::string LineBefore(const std::vector<std::string>& log, ImageHandle handle) {
  // The leading comma keeps handle 5 from matching the end of handle 15, and the final 1 ties the
  // search to blits written with that last argument.
  const std::string tail = "," + std::to_string(handle) + ",1)";
  for (size_t i = 1; i < log.size(); ++i) {
    const std::string& line = log[i];
    if (line.size() > tail.size() &&
        line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
      return log[i - 1];
  }
  // An empty string equals no SetBlend line, so a prompt that was not drawn fails the comparison.
  return "";
}

TEST(EventDrawTest, StrokeFrame) {
  DrawHarness h(TaskStroke, 1, false, 0);
  h.stage.stroke_meter = 50000.0f;
  const EventStage& s = h.stage;
  EXPECT_EQ(h.Draw(), (std::vector<std::string>{
                          Blit(0, 0, s.scene_images[0], 0),
                          Blend(1, 12),
                          Blit(162, 64, s.stroke_prompt, 1),
                          Box(157, 104, 320, 124, PackColor(255, 230, 215)),
                          Box(158, 125, 482, 135, PackColor(0, 255, 0)),
                          Blend(0, 0),
                      }));
}

TEST(EventDrawTest, StrokePromptSwaysAboutX157) {
  // The values fit 157 + 10 * sin(2 * 3.14159 * frames / 10), cut to a whole number. Frame 2 gives
  // 166.5 and so 166; at frame 10 the shortened pi leaves the sine just below zero, and a value
  // just under 157 becomes 156.
  const std::pair<int32_t, int> cases[] = {{1, 162}, {2, 166}, {5, 157}, {7, 147}, {10, 156}};
  for (const auto& [task_frames, x] : cases) {
    DrawHarness h(TaskStroke, task_frames, false, 0);
    EXPECT_EQ(h.Draw()[2], Blit(x, 64, h.stage.stroke_prompt, 1)) << task_frames;
  }
}

TEST(EventDrawTest, PraiseFrame) {
  DrawHarness h(TaskPraise, 1, false, 0);
  h.stage.praise_meter = 50.0f;
  // Unequal opacities reveal cheers drawn out of order. The first gets 0 and is still expected in
  // the log.
  for (int i = 0; i < CheerCount; ++i) h.stage.cheer_alpha[i] = i * 16;
  const EventStage& s = h.stage;
  std::vector<std::string> expected = {Blit(0, 0, s.scene_images[1], 0)};
  for (int i = 0; i < CheerCount; ++i) {
    expected.push_back(Blend(1, i * 16));
    expected.push_back(Blit(0, 0, s.cheer_images[i], 1));
  }
  expected.push_back(Blend(1, 17));
  expected.push_back(Blit(159, 64, s.praise_prompt, 1));
  expected.push_back(Box(159, 125, 320, 145, PackColor(236, 255, 107)));
  expected.push_back(Box(160, 146, 482, 156, PackColor(0, 255, 0)));
  const double pulse = std::sin(2.0 * 3.14159 * 0.2) * 0.03 + 0.3;
  for (int i = 0; i < 4; ++i) expected.push_back(Pivoted(230 + 60 * i, pulse, s.button_icons[i]));
  expected.push_back(Blend(0, 0));
  EXPECT_EQ(h.Draw(), expected);
  EXPECT_NEAR(pulse, 0.3285, 1e-4);
}

// After success the icons swell and the screen goes black within ten steps;
// past that the opacity passed on overshoots and the kit caps it.
TEST(EventDrawTest, PushFrames) {
  // After n success steps the black gets the whole part of 25.5 * n, the prompt keeps 255 minus
  // that amount but not less than 0, and the icons have scale 1 + 0.2 * n. At n = 5 that is 127,
  // 128 and 2.0.
  struct Case {
    bool done;
    int32_t success_frames;
    int prompt_alpha;
    float scale;
    int fade;
  } cases[] = {
      {false, 0, 255, 1.0f, 0}, {true, 1, 230, 1.2f, 25}, {true, 5, 128, 2.0f, 127},
      {true, 10, 0, 3.0f, 255}, {true, 15, 0, 4.0f, 382}, {true, 20, 0, 5.0f, 510},
  };
  for (const Case& c : cases) {
    // Frame 30 lies past the ten-step fade-in, so the prompt's opacity depends on success alone.
    // It also sets the time bar: 160 * 60 / 90 is cut to 106, giving 214 and 426 around 320.
    DrawHarness h(TaskPush, 30, c.done, c.success_frames);
    const EventStage& s = h.stage;
    EXPECT_EQ(h.Draw(), (std::vector<std::string>{
                            Blit(0, 0, s.scene_images[2], 0),
                            Blend(1, c.prompt_alpha),
                            Blit(160, 64, s.push_prompt, 1),
                            Pivoted(170, c.scale, s.button11_icon),
                            Pivoted(470, c.scale, s.button12_icon),
                            Box(214, 146, 426, 156, PackColor(0, 255, 0)),
                            Blend(1, c.fade),
                            BlackScreen,
                            Blend(0, 0),
                        }))
        << "success_frames " << c.success_frames;
  }
}

TEST(EventDrawTest, FinaleFadesInThenPlaysTheClosingAnimation) {
  // The black cover loses 255 / 60 a frame: at frame 59 the remaining 4.25 is cut to 4. After
  // success the picture loses 8.5 a step, so step 10 leaves 170, and the closing image is
  // success_frames / 10, held at 7 from step 70 on.
  struct Case {
    int32_t task_frames;
    bool done;
    int32_t success_frames;
    int picture_alpha;
    int black_alpha;
    int put;  // -1: none
  } cases[] = {
      {1, false, 0, 255, 250, -1}, {59, false, 0, 255, 4, -1}, {60, false, 0, 255, 0, -1},
      {91, true, 1, 246, 0, 0},    {100, true, 10, 170, 0, 1}, {159, true, 69, 0, 0, 6},
      {160, true, 70, 0, 0, 7},    {210, true, 120, 0, 0, 7},
  };
  for (const Case& c : cases) {
    DrawHarness h(TaskFinale, c.task_frames, c.done, c.success_frames);
    const EventStage& s = h.stage;
    std::vector<std::string> expected = {Blend(1, c.picture_alpha),
                                         Blit(0, 0, s.scene_images[3], 0), Blend(1, c.black_alpha),
                                         BlackScreen, Blend(0, 0)};
    if (c.put >= 0) expected.push_back(Blit(0, 0, s.put_images[c.put], 0));
    EXPECT_EQ(h.Draw(), expected) << "task_frames " << c.task_frames;
  }
}

TEST(EventDrawTest, PromptFadesInWhenTheTaskBeginsAndOutAfterSuccess) {
  // The fade takes 20 steps for the stroke prompt, 15 for praise and 10 for push. On the way out
  // the cut applies to the amount taken off: one step after success, 12.75 becomes 12 and leaves
  // 243, not 242.
  struct Case {
    EventTask task;
    int32_t task_frames;
    bool done;
    int32_t success_frames;
    int alpha;
  } cases[] = {
      {TaskStroke, 1, false, 0, 12},    {TaskPraise, 1, false, 0, 17},
      {TaskPush, 1, false, 0, 25},      {TaskStroke, 19, false, 0, 242},
      {TaskStroke, 300, false, 0, 255}, {TaskStroke, 300, true, 1, 243},
      {TaskStroke, 300, true, 20, 0},   {TaskStroke, 300, true, 39, 0},
      {TaskPraise, 300, true, 14, 17},  {TaskPraise, 300, true, 29, 0},
  };
  for (const Case& c : cases) {
    DrawHarness h(c.task, c.task_frames, c.done, c.success_frames);
    const ImageHandle prompt = c.task == TaskStroke   ? h.stage.stroke_prompt
                               : c.task == TaskPraise ? h.stage.praise_prompt
                                                      : h.stage.push_prompt;
    EXPECT_EQ(LineBefore(h.Draw(), prompt), Blend(1, c.alpha))
        << "task " << c.task << " at " << c.task_frames << "/" << c.success_frames;
  }
}

// The bar shrinks to nothing at the limit and grows back from the middle past it.
TEST(EventDrawTest, TimeBars) {
  // The half width is cut to a whole number and then applied to both sides of the middle. For
  // stroke it is 163 * (600 - frames) / 600: frame 1 gives 162, so 158 to 482, and frame 640 gives
  // -10, so the left edge at 330 passes the right at 310. The praise bar is centred on 321, the
  // other two on 320.
  struct Case {
    EventTask task;
    int32_t task_frames;
    int x1, top, x2;
  } cases[] = {
      {TaskStroke, 1, 158, 125, 482},   {TaskStroke, 600, 320, 125, 320},
      {TaskStroke, 640, 330, 125, 310}, {TaskPraise, 0, 159, 146, 483},
      {TaskPraise, 1, 160, 146, 482},   {TaskPush, 1, 162, 146, 478},
      {TaskPush, 90, 320, 146, 320},
  };
  for (const Case& c : cases) {
    DrawHarness h(c.task, c.task_frames, false, 0);
    h.Draw();
    std::vector<std::string> bars;
    // Green tells the time bar from the meter and the black screen. Comparing with a one-element
    // list also fails if the bar is missing or painted twice.
    for (const auto& line : h.kit.Calls("PaintBox")) {
      if (line.find("," + Green + ",") != std::string::npos) bars.push_back(line);
    }
    EXPECT_EQ(bars,
              std::vector<std::string>{Box(c.x1, c.top, c.x2, c.top + 10, PackColor(0, 255, 0))})
        << "task " << c.task << " at " << c.task_frames;
  }
}

TEST(EventDrawTest, MeterBars) {
  // Full width is 326 pixels for stroke and 322 for praise, and the part pixel is dropped: praise
  // 97 gives 312.34, so the right edge is 159 + 312 = 471. A done task changes the meter's colour.
  struct Case {
    EventTask task;
    float meter;
    bool done;
    std::string box;
  } cases[] = {
      {TaskStroke, 0.0f, false, Box(157, 104, 157, 124, PackColor(255, 230, 215))},
      {TaskStroke, 99999.0f, false, Box(157, 104, 482, 124, PackColor(255, 230, 215))},
      {TaskStroke, 100000.0f, true, Box(157, 104, 483, 124, PackColor(255, 255, 0))},
      {TaskPraise, 0.0f, false, Box(159, 125, 159, 145, PackColor(236, 255, 107))},
      {TaskPraise, 97.0f, false, Box(159, 125, 471, 145, PackColor(236, 255, 107))},
      {TaskPraise, 100.0f, true, Box(159, 125, 481, 145, PackColor(255, 0, 246))},
  };
  for (const Case& c : cases) {
    DrawHarness h(c.task, 100, c.done, 1);
    (c.task == TaskStroke ? h.stage.stroke_meter : h.stage.praise_meter) = c.meter;
    h.Draw();
    // Depends on the meter being painted before the time bar, which is a PaintBox call as well.
    EXPECT_EQ(h.kit.Calls("PaintBox").front(), c.box) << c.meter;
  }
}

}  // namespace
}  // namespace ostravik
