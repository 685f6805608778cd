// Records the games of tests/replays from their recipes: the real game,
// headless under the recipe's seed, with a check value every 300 frames. A
// recording runs on, without input, to the next check after its director is
// done, so that its every frame is checked.
//
//   make_replay DATA_FOLDER OUT_FOLDER [NAME...]   (no NAME: every recipe)
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/input_source.h"
#include "frame/app/play_game.h"
#include "frame/app/recorder.h"
#include "frame/loop/game.h"
#include "platform/kit_options.h"
#include "replays/recipes.h"

namespace ostravik {
namespace {

// Gives the director's input, then none, and ends at the first check point
// after the director is done.
class DirectorInput final : public InputSource {
 public:
  DirectorInput(const GameState& game, Director& director) : game_(game), director_(director) {}

  FrameInput Next() override {
    ++frames_;
    if (director_.Done()) return {};
    return director_.Next(game_);
  }
  bool Ended() const override { return director_.Done() && frames_ % CheckInterval == 0; }

  int64_t frames() const { return frames_; }

 private:
  const GameState& game_;
  Director& director_;
  int64_t frames_ = 0;
};

bool Make(const Recipe& recipe, const std::string& data, const std::filesystem::path& out_folder) {
  KitOptions options;
  options.asset_root = data;
  options.headless = true;
  options.seed = recipe.seed;
  const std::unique_ptr<Kit> devices = MakeSdlKit(options);
  const auto game = std::make_unique<Game>();
  const std::unique_ptr<Director> director = recipe.make();
  DirectorInput directed(game->state(), *director);
  std::ostringstream text;
  // A clock that stands still never cuts a span short, so the same game is
  // always written the same way.
  InputWriter writer(text, recipe.seed, [] { return std::chrono::steady_clock::time_point{}; });
  Recorder recorder(writer);
  if (PlayGame(*devices, game->loop(), directed, {&recorder}, {}, std::cerr) != ExitClosed) {
    return false;
  }
  writer.Finish();

  bool whole = true;
  for (const std::string& moment : director->Missing()) {
    std::cerr << recipe.name << ": the recording never shows that " << moment << '\n';
    whole = false;
  }
  if (!whole) return false;
  const std::filesystem::path path = out_folder / (recipe.name + ".replay");
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text.str() << "# " << directed.frames() << " frames from the recipe " << recipe.name
       << " (tests/replays/recipes.cpp); remade by scripts/regenerate-replays\n";
  file.close();
  if (!file) {
    std::cerr << "cannot write " << path.string() << '\n';
    return false;
  }
  std::cout << path.string() << ": " << directed.frames() << " frames\n";
  return true;
}

}  // namespace
}  // namespace ostravik

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_replay DATA_FOLDER OUT_FOLDER [NAME...]\n";
    return 2;
  }
  const std::vector<std::string> names(argv + 3, argv + argc);
  bool ok = true;
  for (const ostravik::Recipe& recipe : ostravik::Recipes()) {
    if (!names.empty() && std::find(names.begin(), names.end(), recipe.name) == names.end()) {
      continue;
    }
    ok = ostravik::Make(recipe, argv[1], argv[2]) && ok;
  }
  return ok ? 0 : 1;
}
