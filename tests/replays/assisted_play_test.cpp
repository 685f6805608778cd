// A player who holds where the game wants hammering and presses one stick
// button for the push: with the assists the play-through reaches the ending
// before the countdown runs out, and without them it stalls where they help.
// The real scenes on the real kit, headless under seed 7; the time left is
// printed as the measure of how much room the assists leave.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "frame/app/assist_input.h"
#include "frame/app/autoplay/autoplayer.h"
#include "frame/app/play_game.h"
#include "frame/loop/game.h"
#include "headless_kit.h"

namespace ostravik {
namespace {

// The built-in player, but one that holds the buttons a scene wants hammered
// (button 1 running, buttons 1 to 4 for the praise) and pushes with button
// 11 alone; the commands, the battle and the stroking stay its own.
class HoldingPlayer final : public InputSource {
 public:
  explicit HoldingPlayer(const GameState& game) : game_(game) {}

  FrameInput Next() override {
    FrameInput input = player_.Decide(game_);
    if (const PadBits mashed = MashedButtons(game_); mashed != 0) input.pad = mashed;
    const EventStage& event = game_.event_stage;
    if (game_.frame.scene == Scene::SceneEvent && event.task == TaskPush) {
      input.pad = PadButton(11);
    }
    return input;
  }

 private:
  const GameState& game_;
  Autoplayer player_;
};

// Where the play-through got to: the last scene before it left the stages,
// and the time left as the ending began.
class Progress final : public FrameObserver {
 public:
  Verdict AfterFrame(const FrameReport& frame) override {
    const Scene scene = frame.state().scene;
    if (scene == Scene::SceneEnding) {
      time_left_at_ending = frame.state().shared.time_left;
      return Verdict::Stop;
    }
    if (scene == Scene::SceneGameOver) return Verdict::Stop;
    furthest = scene;
    return Verdict::GoOn;
  }

  Scene furthest = Scene::SceneTitle;
  int32_t time_left_at_ending = -1;
};

Progress PlayHolding(const Assists& assists) {
  Progress progress;
  const std::unique_ptr<Kit> kit = HeadlessKitUnderSeed7();
  if (kit == nullptr) return progress;
  const auto game = std::make_unique<Game>();
  HoldingPlayer player(game->state());
  AssistInput assisted(player, game->state(), assists);
  PlayOptions options;
  options.frame_limit = 20000;  // far more than a play-through takes
  std::ostringstream errors;
  EXPECT_EQ(PlayGame(*kit, game->loop(), assisted, {&progress}, options, errors), ExitClosed);
  return progress;
}

TEST(AssistedPlayTest, HoldingWithTheAssistsReachesTheEndingInTime) {
  if (HeadlessKitUnderSeed7() == nullptr) GTEST_SKIP() << "no asset pack (OSTRAVIK_TEST_DATA)";
  const Progress both = PlayHolding({100, true, true});
  ASSERT_GT(both.time_left_at_ending, 0) << "stalled in " << SceneName(both.furthest);
  std::printf("holding with the assists: the ending with %d frames (%.1f s of game time) left\n",
              both.time_left_at_ending, both.time_left_at_ending / 60.0);

  EXPECT_EQ(PlayHolding({100, false, true}).furthest, Scene::SceneRun1)
      << "held, button 1 is one press: the first run is never won";
  EXPECT_EQ(PlayHolding({100, true, false}).furthest, Scene::SceneEvent)
      << "one stick button never pushes";
}

}  // namespace
}  // namespace ostravik
