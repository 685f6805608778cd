// The real game, played twice in one run by the built-in player standing in
// for the player at the devices: the second play-through, kept as the best
// run, replays on its own through every check point to the same ending.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "frame/app/autoplay/autoplay_input.h"
#include "frame/app/best_run.h"
#include "frame/app/check_verifier.h"
#include "frame/app/play_game.h"
#include "frame/app/tracer.h"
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

// Notes where each play-through's ending began, counting from its own first
// title frame, and ends the play after the second ending. Whatever the first
// play-through left in the kept file, the second must replace it.
class Endings final : public FrameObserver {
 public:
  explicit Endings(fs::path file) : file_(std::move(file)) {}

  Verdict AfterFrame(const FrameReport& frame) override {
    if (frame.scene() == Scene::SceneEnding && last_ != Scene::SceneEnding) {
      seen.push_back({frame.frame() - start_, frame.time_left()});
    }
    last_ = frame.scene();
    if (frame.scene() != Scene::SceneTitle && frame.state().scene == Scene::SceneTitle) {
      start_ = frame.frames_played();
      std::ofstream(file_) << "# time_left -1\n";
    }
    return seen.size() == 2 ? Verdict::Stop : Verdict::GoOn;
  }

  std::vector<Ending> seen;

 private:
  fs::path file_;
  int64_t start_ = 0;
  Scene last_ = Scene::SceneTitle;
};

TEST(KeptPlayThroughTest, ASecondPlayThroughIsKeptAndReplaysOnItsOwn) {
  const fs::path folder =
      fs::path(::testing::TempDir()) /
      ("ostravik_kept_play_through_" + std::to_string(::ostravik::testing::ProcessId()));
  fs::remove_all(folder);
  const fs::path file = folder / "best-run.txt";

  Endings endings(file);
  {
    const std::unique_ptr<Kit> kit = MakeSdlKit(HeadlessWithPack());
    Game game;
    AutoplayInput player(game.state(), false);
    std::ostringstream out, errors;
    BestRunKeeper keeper(Seed, file, out, errors);
    PlayOptions options;
    options.frame_limit = 30000;
    EXPECT_EQ(PlayGame(*kit, game.loop(), player, {&endings, &keeper}, options, errors),
              ExitClosed);
    EXPECT_EQ(errors.str(), "");
  }
  ASSERT_EQ(endings.seen.size(), 2u);
  const Ending second = endings.seen[1];

  const std::string text = ReadText(file);
  EXPECT_EQ(KeptTimeLeft(text), second.time_left);
  const InputParse kept = ParseInput(text);
  ASSERT_EQ(kept.error, "");
  EXPECT_EQ(kept.script.seed, Seed);
  EXPECT_GT(kept.script.checks.size(), 10u);

  const std::unique_ptr<Kit> kit = MakeSdlKit(HeadlessWithPack());
  Game game;
  ReplayInput replay(kept.script.spans);
  std::ostringstream trace, errors;
  Tracer tracer(trace);
  CheckVerifier verifier(kept.script.checks, errors);
  PlayOptions options;
  options.frame_limit = second.frame + 1;
  EXPECT_EQ(PlayGame(*kit, game.loop(), replay, {&tracer, &verifier}, options, errors), ExitClosed)
      << errors.str();
  EXPECT_NE(trace.str().find(std::to_string(second.frame) + " SceneEnding " +
                             std::to_string(second.time_left) + "\n"),
            std::string::npos)
      << trace.str();
  fs::remove_all(folder);
}

}  // namespace
}  // namespace ostravik
