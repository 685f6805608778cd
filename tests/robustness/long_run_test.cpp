// Random controller input through the whole chain, the real kit headless, with
// the game's invariants checked after every frame. The frame count comes from
// OSTRAVIK_LONG_RUN_FRAMES (the suite's default is a short run of a few
// scenes) and the seed from OSTRAVIK_LONG_RUN_SEED.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "frame/app/input_source.h"
#include "frame/app/play_game.h"
#include "frame/loop/game.h"
#include "platform/kit_options.h"
#include "robustness/invariants.h"
#include "robustness/random_player.h"

namespace ostravik {
namespace {

// Two play-throughs, one of them timed out: long enough to have seen every scene.
constexpr int64_t EverySceneFrames = 30000;
constexpr int64_t ProgressFrames = 100000;  // a line on stdout this often, for long runs

int64_t FromEnvironment(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtoll(text, nullptr, 10) : fallback;
}

// The random player's input.
class RandomInput final : public InputSource {
 public:
  RandomInput(const GameState& game, uint32_t seed) : game_(game), player_(seed) {}

  FrameInput Next() override { return player_.Decide(game_); }

 private:
  const GameState& game_;
  RandomPlayer player_;
};

// Checks the state each frame left and counts the visits to each scene;
// stops the play at the first broken invariant.
class InvariantWatch final : public FrameObserver {
 public:
  explicit InvariantWatch(const GameState& game) : game_(game) {}

  Verdict AfterFrame(const FrameReport& frame) override {
    if (frame.frame() == 0 || frame.scene() != last_scene_) {
      ++visits_[static_cast<size_t>(frame.scene())];
    }
    last_scene_ = frame.scene();
    frames_ = frame.frames_played();
    if (frames_ % ProgressFrames == 0) std::cout << "long run: frame " << frames_ << std::endl;
    broken_ = BrokenInvariant(game_);
    return broken_.empty() ? Verdict::GoOn : Verdict::Stop;
  }

  const std::string& broken() const { return broken_; }
  int64_t frames() const { return frames_; }
  const std::array<int64_t, SceneCount>& visits() const { return visits_; }

 private:
  const GameState& game_;
  std::string broken_;
  int64_t frames_ = 0;
  Scene last_scene_ = Scene::SceneTitle;
  std::array<int64_t, SceneCount> visits_{};
};

TEST(LongRunTest, RandomInputKeepsEveryInvariantInEveryScene) {
  const int64_t frames = FromEnvironment("OSTRAVIK_LONG_RUN_FRAMES", 3000);
  const auto seed = static_cast<uint32_t>(FromEnvironment("OSTRAVIK_LONG_RUN_SEED", 3));
  const char* data = std::getenv("OSTRAVIK_TEST_DATA");
  ASSERT_NE(data, nullptr);
  KitOptions options;
  options.asset_root = data;
  options.headless = true;
  options.seed = seed;
  const std::unique_ptr<Kit> kit = MakeSdlKit(options);
  const auto game = std::make_unique<Game>();
  RandomInput input(game->state(), seed);
  InvariantWatch watch(game->state());
  PlayOptions play;
  play.frame_limit = frames;
  std::ostringstream errors;

  ASSERT_EQ(PlayGame(*kit, game->loop(), input, {&watch}, play, errors), ExitClosed)
      << errors.str();

  EXPECT_EQ(watch.broken(), "") << "after frame " << watch.frames();
  EXPECT_EQ(watch.frames(), frames);
  std::ostringstream visits;
  for (const SceneRow& row : SceneChain) {
    const int64_t visited = watch.visits()[static_cast<size_t>(row.scene)];
    visits << ' ' << row.name << ' ' << visited;
    if (frames >= EverySceneFrames) {
      EXPECT_GT(visited, 0) << row.name << " never visited";
    }
  }
  std::cout << "long run: " << watch.frames() << " frames, seed " << seed
            << ", visits:" << visits.str() << '\n';
}

}  // namespace
}  // namespace ostravik
