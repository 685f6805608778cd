// A game fast-forwarded through its story, its ending and the title after is
// the game played frame by frame: the real scenes on the real kit, headless
// under a fixed seed, the built-in player driving and Enter held in every
// scene that reads no input and for a while into the scene after. Its
// recording is the same text either way, and replays to its check values.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "frame/app/autoplay/autoplayer.h"
#include "frame/app/input_kits.h"
#include "frame/app/run_game.h"
#include "frame/loop/game.h"
#include "headless_kit.h"
#include "platform/kit_options.h"

namespace ostravik {
namespace {

constexpr PadBits Enter = PadButton(10);
constexpr int HeldIntoTheSceneAfter = 120;  // frames
constexpr int64_t FrameLimit = 20000;       // far more than a pass takes

// The built-in player, with Enter held in the scenes that read no input and
// over the change into the scene after. Back at the title after the ending it
// holds Enter alone, so that only Enter could start the game there, and then
// closes the window.
class HurryingPlayer final : public FrameInputKit {
 public:
  HurryingPlayer(Kit& inner, const GameState& game) : FrameInputKit(inner), game_(game) {}

  int PumpWindowMessages() override {
    if (back_at_title_ == HeldIntoTheSceneAfter) return -1;
    return FrameInputKit::PumpWindowMessages();
  }

 private:
  FrameInput NextFrame() override {
    const Scene scene = game_.frame.scene;
    if (scene != Scene::SceneTitle) left_title_ = true;
    if (scene == Scene::SceneTitle && left_title_) ++back_at_title_;
    FrameInput input = back_at_title_ > 0 ? FrameInput{} : player_.Decide(game_);
    after_ = ReadsInput(scene) ? after_ + 1 : 0;
    if (after_ < HeldIntoTheSceneAfter) input.pad |= Enter;
    return input;
  }

  const GameState& game_;
  Autoplayer player_;
  int after_ = HeldIntoTheSceneAfter;  // frames since a scene without input
  bool left_title_ = false;
  int back_at_title_ = 0;  // frames at the title after the ending
};

// Counts the presented and the unshown frames of each scene.
class ShownFrames final : public ForwardingKit {
 public:
  ShownFrames(Kit& inner, const GameState& game) : ForwardingKit(inner), game_(game) {}

  // The scene current as a frame begins is the one it runs, as long as no
  // time-out comes between: the built-in player finishes in time.
  int PumpWindowMessages() override {
    running_ = game_.frame.scene;
    return ForwardingKit::PumpWindowMessages();
  }
  void PresentFrame() override {
    ++shown[running_];
    ForwardingKit::PresentFrame();
  }
  void EndUnshownFrame() override {
    ++unshown[running_];
    ForwardingKit::EndUnshownFrame();
  }

  std::map<Scene, int> shown;
  std::map<Scene, int> unshown;

 private:
  const GameState& game_;
  Scene running_ = Scene::SceneTitle;
};

InputWriter::Clock StandingClock() {
  return [] { return std::chrono::steady_clock::time_point{}; };
}

uint64_t HashOf(const FrameLoop& loop) {
  StateHash hash;
  loop.HashState(hash);
  return hash.Value();
}

TEST(FastForwardReplayTest, AHurriedGameIsTheGamePlayedFrameByFrame) {
  // Hurried: the game's own run, which fast-forwards while Enter is held.
  const std::unique_ptr<Kit> devices = HeadlessKitUnderSeed7();
  ASSERT_NE(devices, nullptr);
  const auto game = std::make_unique<Game>();
  HurryingPlayer player(*devices, game->state());
  std::ostringstream hurried;
  InputWriter writer(hurried, 7u, StandingClock());
  RecorderKit recorder(player, writer);
  ShownFrames counted(recorder, game->state());
  RunOptions options;
  options.frame_limit = FrameLimit;
  options.recorder = &writer;
  std::ostringstream errors;
  ASSERT_EQ(RunGame(counted, game->loop(), options, errors), ExitClosed) << errors.str();
  writer.Finish();

  // Frame by frame: the same player, every frame presented, a check every 300.
  const std::unique_ptr<Kit> devices2 = HeadlessKitUnderSeed7();
  const auto game2 = std::make_unique<Game>();
  HurryingPlayer player2(*devices2, game2->state());
  std::ostringstream plain;
  InputWriter writer2(plain, 7u, StandingClock());
  RecorderKit recorder2(player2, writer2);
  FrameLoop& loop2 = game2->loop();
  ASSERT_TRUE(loop2.StartUp(recorder2));
  int64_t frames = 0;
  while (frames < FrameLimit && recorder2.PumpWindowMessages() == 0) {
    loop2.StartFrame(recorder2);
    loop2.PlayScene(recorder2);
    recorder2.PresentFrame();
    ++frames;
    if (frames % CheckInterval == 0) writer2.AddCheck(frames, HashOf(loop2));
  }
  recorder2.KitEnd();
  writer2.Finish();
  EXPECT_EQ(hurried.str(), plain.str());

  // The story and the ending were hurried, one frame shown in eight and the
  // last at once; every frame of the stages and of the title was shown.
  for (const Scene scene : {Scene::SceneStory, Scene::SceneEnding}) {
    SCOPED_TRACE(SceneName(scene));
    const int all = counted.shown[scene] + counted.unshown[scene];
    EXPECT_GT(all, 1000);
    EXPECT_EQ(counted.shown[scene], (all + FastForwardFrames - 1) / FastForwardFrames);
  }
  for (const auto& [scene, frames] : counted.unshown) {
    if (scene != Scene::SceneStory && scene != Scene::SceneEnding) {
      ADD_FAILURE() << frames << " frames of " << SceneName(scene) << " were not shown";
    }
  }
  // Enter, held into the title, does not start the game there.
  EXPECT_EQ(game->state().frame.scene, Scene::SceneTitle);
  EXPECT_FALSE(game->state().frame.title_started);
  EXPECT_EQ(counted.shown[Scene::SceneTitle], 1 + HeldIntoTheSceneAfter);

  // The recording replays to every one of its check values, hurrying again.
  const InputParse parsed = ParseInput(hurried.str());
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.script.FrameCount(), frames);
  ASSERT_EQ(parsed.script.checks.size(), static_cast<size_t>(frames / CheckInterval));
  const std::unique_ptr<Kit> devices3 = HeadlessKitUnderSeed7();
  const auto game3 = std::make_unique<Game>();
  ReplayKit replay(*devices3, parsed.script.runs);
  RunOptions replaying;
  replaying.frame_limit = frames;
  replaying.checks = parsed.script.checks;
  EXPECT_EQ(RunGame(replay, game3->loop(), replaying, errors), ExitClosed) << errors.str();
}

}  // namespace
}  // namespace ostravik
