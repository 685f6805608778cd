// A second play-through in one process plays like the first: the real scenes
// on the real kit, headless under a fixed seed, the built-in player driving
// the first pass and the same input replayed, frame for frame, in the second;
// and the built-in player, driving every pass, plays each like the first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/app/autoplay/autoplay_kit.h"
#include "frame/app/autoplay/autoplayer.h"
#include "frame/app/input_kits.h"
#include "frame/loop/game.h"
#include "headless_kit.h"
#include "platform/kit_options.h"

namespace ostravik {
namespace {

// Plays the first pass with the built-in player and keeps its input; from the
// title frame that begins the second pass it gives the same input again.
class EchoKit final : public FrameInputKit {
 public:
  EchoKit(Kit& inner, const GameState& game) : FrameInputKit(inner), game_(game) {}

  // Frames of the first pass, known once the title shows again; 0 before.
  size_t pass_frames() const { return second_pass_ ? inputs_.size() : 0; }

 private:
  FrameInput NextFrame() override {
    const Scene scene = game_.frame.scene;
    if (scene != Scene::SceneTitle) left_title_ = true;
    if (left_title_ && scene == Scene::SceneTitle) second_pass_ = true;
    if (second_pass_) return echoed_ < inputs_.size() ? inputs_[echoed_++] : FrameInput{};
    inputs_.push_back(player_.Decide(game_));
    return inputs_.back();
  }

  const GameState& game_;
  Autoplayer player_;
  std::vector<FrameInput> inputs_;
  bool left_title_ = false;
  bool second_pass_ = false;
  size_t echoed_ = 0;
};

TEST(SecondPassTest, SameInputUnderASeedGivesTheSameStateInBothPasses) {
  const std::unique_ptr<Kit> devices = HeadlessKitUnderSeed7();
  ASSERT_NE(devices, nullptr);
  const auto game = std::make_unique<Game>();
  EchoKit kit(*devices, game->state());
  FrameLoop& loop = game->loop();
  ASSERT_TRUE(loop.StartUp(kit));

  constexpr size_t FrameLimit = 40000;  // far more than two passes take
  std::vector<uint64_t> hashes;
  std::vector<Scene> scenes;
  while (hashes.size() < FrameLimit &&
         (kit.pass_frames() == 0 || hashes.size() < 2 * kit.pass_frames())) {
    ASSERT_EQ(kit.PumpWindowMessages(), 0);
    loop.StartFrame(kit);
    scenes.push_back(loop.state().scene);
    loop.PlayScene(kit);
    kit.PresentFrame();
    StateHash hash;
    loop.HashState(hash);
    hashes.push_back(hash.Value());
  }
  kit.KitEnd();

  const size_t pass = kit.pass_frames();
  ASSERT_GT(pass, 0u) << "the player never came back to the title";
  ASSERT_EQ(hashes.size(), 2 * pass);
  // The first pass went the whole way, through every random draw of the
  // swimming stage and the battle.
  EXPECT_EQ(scenes[pass - 1], Scene::SceneEnding);
  for (size_t frame = 0; frame < pass; ++frame) {
    ASSERT_EQ(hashes[pass + frame], hashes[frame])
        << "the second pass differs from the first " << frame << " frames in, in "
        << SceneName(scenes[pass + frame]);
  }
}

// The built-in player begins every play-through afresh, as the game does: the
// passes it plays under one seed change scene on the same frames, counted from
// each pass's start, and go through the same states.
TEST(SecondPassTest, BuiltInPlayerPlaysEveryPassLikeTheFirst) {
  const std::unique_ptr<Kit> devices = HeadlessKitUnderSeed7();
  ASSERT_NE(devices, nullptr);
  const auto game = std::make_unique<Game>();
  AutoplayKit kit(*devices, game->state(), false);
  FrameLoop& loop = game->loop();
  ASSERT_TRUE(loop.StartUp(kit));

  struct Pass {
    size_t start;
    std::vector<std::pair<size_t, std::string>> changes;  // frame from the pass's start, new scene
    std::vector<uint64_t> hashes;
  };
  constexpr size_t FrameLimit = 40000;  // far more than two passes take
  std::vector<Pass> passes = {{0, {}, {}}};
  Scene last = Scene::SceneTitle;
  for (size_t frame = 0; frame < FrameLimit && passes.size() < 3; ++frame) {
    ASSERT_EQ(kit.PumpWindowMessages(), 0);
    loop.StartFrame(kit);
    const Scene scene = loop.state().scene;
    if (scene != last && scene == Scene::SceneTitle) {
      passes.push_back({frame, {}, {}});
    } else if (scene != last && passes.size() < 3) {
      passes.back().changes.emplace_back(frame - passes.back().start, SceneName(scene));
    }
    last = scene;
    loop.PlayScene(kit);
    kit.PresentFrame();
    StateHash hash;
    loop.HashState(hash);
    if (passes.size() < 3) passes.back().hashes.push_back(hash.Value());
  }
  kit.KitEnd();

  ASSERT_EQ(passes.size(), 3u) << "the player did not play two whole passes";
  const Pass& first = passes[0];
  const Pass& second = passes[1];
  // The first pass plays the whole chain, through every random draw of the
  // swimming stage and the battle.
  ASSERT_FALSE(first.changes.empty());
  EXPECT_EQ(first.changes.back().second, SceneName(Scene::SceneEnding));
  EXPECT_EQ(second.changes, first.changes);
  ASSERT_EQ(second.hashes.size(), first.hashes.size());
  for (size_t frame = 0; frame < first.hashes.size(); ++frame) {
    ASSERT_EQ(second.hashes[frame], first.hashes[frame])
        << "the second pass differs from the first " << frame << " frames in";
  }
}

}  // namespace
}  // namespace ostravik
