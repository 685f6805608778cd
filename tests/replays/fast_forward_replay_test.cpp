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
#include "frame/app/check_verifier.h"
#include "frame/app/input_source.h"
#include "frame/app/play_game.h"
#include "frame/app/recorder.h"
#include "frame/loop/game.h"
#include "headless_kit.h"
#include "platform/kit_options.h"
#include "platform/sdl/sdl_kit_impl.h"

namespace ostravik {
namespace {

constexpr PadBits Enter = PadButton(10);
constexpr int HeldIntoTheSceneAfter = 120;  // frames
constexpr int64_t FrameLimit = 20000;       // far more than a pass takes

// The built-in player, with Enter held in the scenes that read no input and
// over the change into the scene after. Back at the title after the ending it
// holds Enter alone, so that only Enter could start the game there, and then
// ends the play.
class HurryingPlayer final : public InputSource {
 public:
  explicit HurryingPlayer(const GameState& game) : game_(game) {}

  FrameInput Next() override {
    const Scene scene = game_.frame.scene;
    if (scene != Scene::SceneTitle) left_title_ = true;
    if (scene == Scene::SceneTitle && left_title_) ++back_at_title_;
    FrameInput input = back_at_title_ > 0 ? FrameInput{} : player_.Decide(game_);
    after_ = ReadsInput(scene) ? after_ + 1 : 0;
    if (after_ < HeldIntoTheSceneAfter) input.pad |= Enter;
    return input;
  }
  bool Ended() const override { return back_at_title_ == HeldIntoTheSceneAfter; }

 private:
  const GameState& game_;
  Autoplayer player_;
  int after_ = HeldIntoTheSceneAfter;  // frames since a scene without input
  bool left_title_ = false;
  int back_at_title_ = 0;  // frames at the title after the ending
};

// The real kit, counting the presented and the unshown frames of each scene.
class ShownFrames final : public SdlKit {
 public:
  ShownFrames(const KitOptions& options, const GameState& game) : SdlKit(options), game_(game) {}

  // The scene current as a frame begins is the one it runs, as long as no
  // time-out comes between: the built-in player finishes in time.
  int PumpWindowMessages() override {
    running_ = game_.frame.scene;
    return SdlKit::PumpWindowMessages();
  }
  void PresentFrame() override {
    ++shown[running_];
    SdlKit::PresentFrame();
  }
  void EndUnshownFrame() override {
    ++unshown[running_];
    SdlKit::EndUnshownFrame();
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
  // Hurried: the game's own play, which fast-forwards while Enter is held.
  const char* data = std::getenv("OSTRAVIK_TEST_DATA");
  ASSERT_NE(data, nullptr);
  const auto game = std::make_unique<Game>();
  ShownFrames counted(HeadlessOptionsUnderSeed7(data), game->state());
  HurryingPlayer player(game->state());
  std::ostringstream hurried;
  InputWriter writer(hurried, 7u, StandingClock());
  Recorder recorder(writer);
  PlayOptions options;
  options.frame_limit = FrameLimit;
  std::ostringstream errors;
  ASSERT_EQ(PlayGame(counted, game->loop(), player, {&recorder}, options, errors), ExitClosed)
      << errors.str();
  writer.Finish();

  // Frame by frame: the same player, every frame presented, a check every 300.
  const std::unique_ptr<Kit> kit2 = HeadlessKitUnderSeed7();
  const auto game2 = std::make_unique<Game>();
  HurryingPlayer player2(game2->state());
  std::ostringstream plain;
  InputWriter writer2(plain, 7u, StandingClock());
  FrameLoop& loop2 = game2->loop();
  ASSERT_TRUE(loop2.StartUp(*kit2));
  int64_t frames = 0;
  while (frames < FrameLimit && !player2.Ended() && kit2->PumpWindowMessages() == 0) {
    const FrameInput input = player2.Next();
    kit2->UseFrameInput(input);
    loop2.StartFrame(*kit2);
    loop2.PlayScene(*kit2);
    kit2->PresentFrame();
    ++frames;
    writer2.AddFrame(input);
    if (frames % CheckInterval == 0) writer2.AddCheck(frames, HashOf(loop2));
  }
  kit2->KitEnd();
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
  const std::unique_ptr<Kit> kit3 = HeadlessKitUnderSeed7();
  const auto game3 = std::make_unique<Game>();
  ReplayInput replay(parsed.script.spans);
  CheckVerifier verifier(parsed.script.checks, errors);
  PlayOptions replaying;
  replaying.frame_limit = frames;
  EXPECT_EQ(PlayGame(*kit3, game3->loop(), replay, {&verifier}, replaying, errors), ExitClosed)
      << errors.str();
}

}  // namespace
}  // namespace ostravik
