// A second play-through in one process plays like the first: the real scenes
// on the real kit, headless under a fixed seed, the built-in player driving
// the first pass and the same input replayed, frame for frame, in the second;
// and the built-in player, driving every pass, plays each like the first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/app/autoplay/autoplay_input.h"
#include "frame/app/autoplay/autoplayer.h"
#include "frame/app/play_game.h"
#include "frame/loop/game.h"
#include "headless_kit.h"
#include "platform/kit_options.h"

namespace ostravik {
namespace {

// Plays the first pass with the built-in player and keeps its input; from the
// title frame that begins the second pass it gives the same input again.
class EchoInput final : public InputSource {
 public:
  explicit EchoInput(const GameState& game) : game_(game) {}

  FrameInput Next() override {
    const Scene scene = game_.frame.scene;
    if (scene != Scene::SceneTitle) left_title_ = true;
    if (left_title_ && scene == Scene::SceneTitle) second_pass_ = true;
    if (second_pass_) return echoed_ < inputs_.size() ? inputs_[echoed_++] : FrameInput{};
    inputs_.push_back(player_.Decide(game_));
    return inputs_.back();
  }

  // Frames of the first pass, known once the title shows again; 0 before.
  size_t pass_frames() const { return second_pass_ ? inputs_.size() : 0; }

 private:
  const GameState& game_;
  Autoplayer player_;
  std::vector<FrameInput> inputs_;
  bool left_title_ = false;
  bool second_pass_ = false;
  size_t echoed_ = 0;
};

// The scene and the state hash of every frame, until `enough` says so.
class FrameLog final : public FrameObserver {
 public:
  explicit FrameLog(std::function<bool(const FrameLog&)> enough) : enough_(std::move(enough)) {}

  Verdict AfterFrame(const FrameReport& frame) override {
    scenes.push_back(frame.scene());
    hashes.push_back(frame.CheckValue());
    return enough_(*this) ? Verdict::Stop : Verdict::GoOn;
  }

  std::vector<Scene> scenes;
  std::vector<uint64_t> hashes;

 private:
  std::function<bool(const FrameLog&)> enough_;
};

constexpr int64_t FrameLimit = 40000;  // far more than two passes take

TEST(SecondPassTest, SameInputUnderASeedGivesTheSameStateInBothPasses) {
  const std::unique_ptr<Kit> kit = HeadlessKitUnderSeed7();
  ASSERT_NE(kit, nullptr);
  const auto game = std::make_unique<Game>();
  EchoInput echo(game->state());
  FrameLog log([&echo](const FrameLog& log) {
    return echo.pass_frames() > 0 && log.hashes.size() == 2 * echo.pass_frames();
  });
  PlayOptions options;
  options.frame_limit = FrameLimit;
  std::ostringstream errors;
  ASSERT_EQ(PlayGame(*kit, game->loop(), echo, {&log}, options, errors), ExitClosed);

  const size_t pass = echo.pass_frames();
  ASSERT_GT(pass, 0u) << "the player never came back to the title";
  ASSERT_EQ(log.hashes.size(), 2 * pass);
  // The first pass went the whole way, through every random draw of the
  // swimming stage and the battle.
  EXPECT_EQ(log.scenes[pass - 1], Scene::SceneEnding);
  for (size_t frame = 0; frame < pass; ++frame) {
    ASSERT_EQ(log.hashes[pass + frame], log.hashes[frame])
        << "the second pass differs from the first " << frame << " frames in, in "
        << SceneName(log.scenes[pass + frame]);
  }
}

struct Pass {
  size_t start;
  std::vector<std::pair<size_t, std::string>> changes;  // frame from the pass's start, new scene
  std::vector<uint64_t> hashes;
};

// The passes of the log: a pass begins at every frame of the title that
// follows a frame of another scene.
std::vector<Pass> PassesOf(const FrameLog& log) {
  std::vector<Pass> passes = {{0, {}, {}}};
  Scene last = Scene::SceneTitle;
  for (size_t frame = 0; frame < log.scenes.size(); ++frame) {
    const Scene scene = log.scenes[frame];
    if (scene != last && scene == Scene::SceneTitle) {
      passes.push_back({frame, {}, {}});
    } else if (scene != last) {
      passes.back().changes.emplace_back(frame - passes.back().start, SceneName(scene));
    }
    last = scene;
    passes.back().hashes.push_back(log.hashes[frame]);
  }
  return passes;
}

// The built-in player begins every play-through afresh, as the game does: the
// passes it plays under one seed change scene on the same frames, counted from
// each pass's start, and go through the same states.
TEST(SecondPassTest, BuiltInPlayerPlaysEveryPassLikeTheFirst) {
  const std::unique_ptr<Kit> kit = HeadlessKitUnderSeed7();
  ASSERT_NE(kit, nullptr);
  const auto game = std::make_unique<Game>();
  AutoplayInput player(game->state(), false);
  // Ends with the first frame of the third pass.
  int passes_begun = 1;
  FrameLog log([&passes_begun](const FrameLog& log) {
    const std::vector<Scene>& scenes = log.scenes;
    const size_t frames = scenes.size();
    if (frames > 1 && scenes[frames - 1] == Scene::SceneTitle &&
        scenes[frames - 2] != Scene::SceneTitle) {
      ++passes_begun;
    }
    return passes_begun == 3;
  });
  PlayOptions options;
  options.frame_limit = FrameLimit;
  std::ostringstream errors;
  ASSERT_EQ(PlayGame(*kit, game->loop(), player, {&log}, options, errors), ExitClosed);

  const std::vector<Pass> passes = PassesOf(log);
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
