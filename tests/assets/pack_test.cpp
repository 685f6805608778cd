// The asset pack against the game: every file a load step names is in the
// pack with the size and cells its call asks for, and every file of the pack
// is what the manifest says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/shared_state.h"
#include "pack_files.h"
#include "platform/os/utf8_path.h"
#include "scenes/battle/battle_stage.h"
#include "scenes/event/event_stage.h"
#include "scenes/run/run_stage.h"
#include "scenes/story/ending.h"
#include "scenes/story/game_over.h"
#include "scenes/story/story.h"
#include "scenes/swim/swim_stage.h"
#include "support/recording_kit.h"

namespace ostravik::testing {
namespace {

namespace fs = std::filesystem;

constexpr Color GreenKey = PackColor(0, 255, 0);

fs::path PackDir() {
  const char* dir = std::getenv("OSTRAVIK_TEST_DATA");
  return dir != nullptr ? fs::path(dir) : fs::path();
}

std::map<std::string, ManifestEntry> Manifest() {
  std::map<std::string, ManifestEntry> by_path;
  for (const ManifestEntry& entry : ReadManifest(OSTRAVIK_ASSET_MANIFEST)) {
    by_path[entry.path] = entry;
  }
  return by_path;
}

// One load call of the game, read back from the recording kit's log.
struct Load {
  std::string operation;
  std::string path;
  std::optional<CellLayout> cells;
  Color key = 0;
};

std::vector<Load> LoadsIn(const std::vector<std::string>& log) {
  std::vector<Load> loads;
  Color key = 0;  // the kit's key before the first SetColorKey
  for (const std::string& line : log) {
    const std::string operation = line.substr(0, line.find('('));
    if (operation == "SetColorKey") {
      int r, g, b;
      char c;
      std::istringstream(line.substr(line.find('(') + 1)) >> r >> c >> g >> c >> b;
      key = PackColor(r, g, b);
      continue;
    }
    if (!operation.starts_with("Load")) continue;
    const size_t open = line.find('"'), close = line.find('"', open + 1);
    Load load{operation, line.substr(open + 1, close - open - 1), std::nullopt, key};
    if (operation == "LoadImageCells") {
      CellLayout cells;
      char c;
      std::istringstream(line.substr(close + 2)) >> cells.count >> c >> cells.columns >> c >>
          cells.rows >> c >> cells.cell_width >> c >> cells.cell_height;
      load.cells = cells;
    }
    loads.push_back(load);
  }
  return loads;
}

// Start-up in the game's order, then the two loads that run again later: the
// final run's and the game over's, both under the black key.
std::vector<Load> EveryLoadOfTheGame() {
  RecordingKit kit;
  SharedState shared;
  auto story = std::make_unique<Story>();
  auto game_over = std::make_unique<GameOver>();
  auto battle = std::make_unique<Battle>();
  auto run = std::make_unique<RunStage>();
  auto swim = std::make_unique<SwimStage>();
  auto ending = std::make_unique<Ending>();
  auto event = std::make_unique<EventStage>();
  kit.SetColorKey(0, 255, 0);
  kit.LoadSoundFile("sound/title.mp3");
  kit.LoadImageFile("gra/title.jpg", 1);
  story->LoadStory(kit, shared);
  game_over->LoadGameOver(kit, shared);
  battle->LoadBattle(kit, shared);
  run->LoadRunStage(kit, shared, 0);
  swim->LoadSwimStage(kit, shared);
  ending->LoadEnding(kit, shared);
  event->LoadEventStage(kit, shared);
  run->LoadRunStage(kit, shared, 1);
  game_over->LoadGameOver(kit, shared);
  return LoadsIn(kit.Log());
}

TEST(AssetPack, EveryLoadOfTheGameFindsItsFileWithTheCellsItCuts) {
  const auto manifest = Manifest();
  const std::vector<Load> loads = EveryLoadOfTheGame();
  ASSERT_FALSE(loads.empty());
  for (const Load& load : loads) {
    SCOPED_TRACE(load.path);
    const auto entry = manifest.find(load.path);
    ASSERT_TRUE(entry != manifest.end()) << "not in the pack";
    EXPECT_TRUE(fs::is_regular_file(PackDir() / PathFromUtf8(load.path)));
    EXPECT_EQ(entry->second.sound, load.operation == "LoadSoundFile");
    if (load.cells) {
      ASSERT_TRUE(entry->second.cells.has_value()) << "cut into cells, but not a sheet";
      EXPECT_EQ(*entry->second.cells, *load.cells);
    }
    // Green marks the holes of a keyed picture; under any other key they would show.
    if (entry->second.transparency == "key") {
      EXPECT_EQ(load.key, GreenKey);
    }
  }
}

TEST(AssetPack, EveryListedFileHasItsFormatSizeAndRoomForItsCells) {
  for (const auto& [path, entry] : Manifest()) {
    SCOPED_TRACE(path);
    const fs::path file = PackDir() / PathFromUtf8(path);
    if (entry.sound) {
      EXPECT_TRUE(LooksLikeMp3(file));
      continue;
    }
    const auto size = PictureSize(file);
    ASSERT_TRUE(size.has_value()) << "missing, or not a PNG, JPEG, BMP or GIF";
    EXPECT_EQ(size->first, entry.width);
    EXPECT_EQ(size->second, entry.height);
    if (entry.cells) {
      const CellLayout& c = *entry.cells;
      EXPECT_LE(c.count, c.columns * c.rows);
      EXPECT_LE(c.columns * c.cell_width, entry.width);
      EXPECT_LE(c.rows * c.cell_height, entry.height);
    }
  }
}

TEST(AssetPack, HoldsNothingTheManifestDoesNotList) {
  const auto manifest = Manifest();
  std::set<std::string> found;
  for (const char* folder : {"gra", "sound"}) {
    for (const auto& file : fs::directory_iterator(PackDir() / folder)) {
      const std::u8string name = fs::relative(file.path(), PackDir()).generic_u8string();
      found.insert(std::string(name.begin(), name.end()));
    }
  }
  for (const std::string& path : found) EXPECT_TRUE(manifest.contains(path)) << path;
  EXPECT_EQ(found.size(), manifest.size());
}

}  // namespace
}  // namespace ostravik::testing
