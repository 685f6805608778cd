// The assists on the input side: what the game reads once they have worked
// on the input, and the event stage's push with and without one press for two.
#include "frame/app/assist_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/recording_kit.h"

namespace ostravik {
namespace {

using testing::RecordingKit;

constexpr PadBits B1 = PadButton(1), B2 = PadButton(2), B3 = PadButton(3), B4 = PadButton(4);
constexpr PadBits B11 = PadButton(11), B12 = PadButton(12);

// The pad of each frame `pads` gives, as the assists pass it on.
std::vector<PadBits> Assisted(const GameState& game, const Assists& assists,
                              const std::vector<PadBits>& pads) {
  std::vector<InputSpan> spans;
  for (const PadBits pad : pads) spans.push_back({1, FrameInput{pad}});
  ReplayInput file(spans);
  AssistInput assisted(file, game, assists);
  std::vector<PadBits> read;
  for (size_t i = 0; i < pads.size(); ++i) read.push_back(assisted.Next().pad);
  return read;
}

std::unique_ptr<GameState> In(Scene scene, EventTask task = TaskStroke) {
  auto game = std::make_unique<GameState>();
  game->frame.scene = scene;
  game->event_stage.task = task;
  return game;
}

TEST(AssistInputTest, HoldToMashPressesTenTimesASecondWhereTheSceneWantsMashing) {
  const Assists mash{100, true, false};
  const std::vector<PadBits> held(12, B1);
  const std::vector<PadBits> pulsed = {B1, B1, B1, 0, 0, 0, B1, B1, B1, 0, 0, 0};
  for (const Scene run : {Scene::SceneRun1, Scene::SceneRun2, Scene::SceneRun3}) {
    EXPECT_EQ(Assisted(*In(run), mash, held), pulsed) << SceneName(run);
    EXPECT_EQ(Assisted(*In(run), Assists{}, held), held) << "off: " << SceneName(run);
  }
  // A release ends the round: the next hold starts with a press.
  EXPECT_EQ(Assisted(*In(Scene::SceneRun1), mash, {B1, B1, 0, B1, B1, B1, B1, 0}),
            (std::vector<PadBits>{B1, B1, 0, B1, B1, B1, 0, 0}));
  // Other buttons pass as they are, in the running stage too.
  EXPECT_EQ(Assisted(*In(Scene::SceneRun1), mash, std::vector<PadBits>(4, B1 | B2 | PadLeft)),
            (std::vector<PadBits>{B1 | B2 | PadLeft, B1 | B2 | PadLeft, B1 | B2 | PadLeft,
                                  B2 | PadLeft}));

  // The praise wants buttons 1 to 4; the other tasks and scenes want none.
  const std::vector<PadBits> all_four(4, B1 | B2 | B3 | B4);
  EXPECT_EQ(Assisted(*In(Scene::SceneEvent, TaskPraise), mash, all_four),
            (std::vector<PadBits>{B1 | B2 | B3 | B4, B1 | B2 | B3 | B4, B1 | B2 | B3 | B4, 0}));
  std::vector<std::unique_ptr<GameState>> unwanted;
  unwanted.push_back(In(Scene::SceneEvent, TaskPraise));
  unwanted.back()->event_stage.task_done[TaskPraise] = true;
  for (const Scene scene : {Scene::SceneSwim, Scene::SceneBattle, Scene::SceneTitle,
                            Scene::SceneStory, Scene::SceneEvent}) {
    unwanted.push_back(In(scene, TaskPush));
  }
  for (const auto& game : unwanted) {
    EXPECT_EQ(Assisted(*game, mash, all_four), all_four) << SceneName(game->frame.scene);
  }
}

TEST(AssistInputTest, OnePressForTwoMakesEitherStickButtonBoth) {
  const Assists two{100, false, true};
  const auto game = In(Scene::SceneEvent, TaskPush);
  EXPECT_EQ(Assisted(*game, two, {B11, B12, B11 | B12, B1, 0}),
            (std::vector<PadBits>{B11 | B12, B11 | B12, B11 | B12, B1, 0}));
  EXPECT_EQ(Assisted(*game, Assists{}, {B11, B12}), (std::vector<PadBits>{B11, B12}));
}

// The push wants both stick buttons within its window: one of them is enough
// with one press for two, and never without it.
TEST(AssistInputTest, ThePushPassesWithOneStickButtonOnlyWithOnePressForTwo) {
  const struct {
    bool one_press_for_two;
    PadBits pressed;
    bool pushed;
  } table[] = {
      {true, B11, true},   {true, B12, true},   {true, B11 | B12, true},
      {false, B11, false}, {false, B12, false}, {false, B11 | B12, true},
  };
  for (const auto& c : table) {
    RecordingKit kit;
    auto game = In(Scene::SceneEvent);
    game->event_stage.EnterTask(TaskPush);
    game->frame.shared.time_left = 5000;
    ReplayInput file({{5, FrameInput{c.pressed}}});
    const Assists assists{100, false, c.one_press_for_two};
    AssistInput assisted(file, *game, assists);
    bool pushed = false;
    for (int frame = 0; frame < 20; ++frame) {
      kit.UseFrameInput(assisted.Next());
      game->event_stage.UpdateEventStage(kit, game->frame.shared);
      pushed = pushed || game->event_stage.task_done[TaskPush];
    }
    EXPECT_EQ(pushed, c.pushed) << c.one_press_for_two << " " << c.pressed;
  }
}

}  // namespace
}  // namespace ostravik
