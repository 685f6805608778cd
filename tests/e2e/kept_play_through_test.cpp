// The real game, played twice in one run by the built-in player standing in
// for the player at the devices: the second play-through, kept as the best
// run, replays on its own through every check point to the same ending.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/app/autoplay/autoplay_kit.h"
#include "frame/app/best_run.h"
#include "frame/app/input_kits.h"
#include "frame/app/run_game.h"
#include "frame/loop/game.h"
#include "platform/kit_options.h"
#include "support/shell.h"
#include "support/text_file.h"

namespace ostravik {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;

constexpr uint32_t Seed = 11;

KitOptions HeadlessWithPack() {
  KitOptions options;
  options.asset_root = OSTRAVIK_PACK;
  options.headless = true;
  options.seed = Seed;
  options.prepared_characters = TimeDisplayCharacters;
  return options;
}

struct Ending {
  int64_t frame = -1;  // of its play-through
  int32_t time_left = 0;
};

TEST(KeptPlayThroughTest, ASecondPlayThroughIsKeptAndReplaysOnItsOwn) {
  const fs::path folder =
      fs::path(::testing::TempDir()) /
      ("ostravik_kept_play_through_" + std::to_string(::ostravik::testing::ProcessId()));
  fs::remove_all(folder);
  const fs::path file = folder / "best-run.txt";

  Ending second;
  {
    const std::unique_ptr<Kit> devices = MakeSdlKit(HeadlessWithPack());
    Game game;
    AutoplayKit player(*devices, game.state(), false);
    std::ostringstream out, errors;
    BestRunKit kit(player, Seed, game.loop(), file, out, errors);
    ASSERT_TRUE(game.loop().StartUp(kit));
    const FrameState& state = game.state().frame;
    int endings = 0;
    int64_t frame = 0;
    Scene previous = Scene::SceneTitle;  // the scene the previous frame ran
    for (int64_t i = 0; i < 30000 && endings < 2; ++i) {
      if (previous != Scene::SceneTitle && state.scene == Scene::SceneTitle) {
        frame = 0;
        // Whatever the first play-through left, the second must replace it.
        std::ofstream(file) << "# time_left -1\n";
      }
      ASSERT_EQ(kit.PumpWindowMessages(), 0);
      game.loop().StartFrame(kit);
      if (state.scene == Scene::SceneEnding && previous != Scene::SceneEnding) {
        ++endings;
        second = {frame, state.shared.time_left};
      }
      previous = state.scene;
      game.loop().PlayScene(kit);
      kit.PresentFrame();
      ++frame;
    }
    ASSERT_EQ(endings, 2);
    kit.PumpWindowMessages();
    kit.KitEnd();
    EXPECT_EQ(errors.str(), "");
  }

  const std::string text = ReadText(file);
  EXPECT_EQ(KeptTimeLeft(text), second.time_left);
  const InputParse kept = ParseInput(text);
  ASSERT_EQ(kept.error, "");
  EXPECT_EQ(kept.script.seed, Seed);
  EXPECT_GT(kept.script.checks.size(), 10u);

  const std::unique_ptr<Kit> devices = MakeSdlKit(HeadlessWithPack());
  Game game;
  ReplayKit replay(*devices, kept.script.runs);
  std::ostringstream trace, errors;
  RunOptions options;
  options.frame_limit = second.frame + 1;
  options.trace = &trace;
  options.checks = kept.script.checks;
  EXPECT_EQ(RunGame(replay, game.loop(), options, errors), ExitClosed) << errors.str();
  EXPECT_NE(trace.str().find(std::to_string(second.frame) + " SceneEnding " +
                             std::to_string(second.time_left) + "\n"),
            std::string::npos)
      << trace.str();
  fs::remove_all(folder);
}

}  // namespace
}  // namespace ostravik
