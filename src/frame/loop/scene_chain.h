// The scene chain: every scene of the game, one row each, with all the frame
// loop knows of it. A new scene is a value of Scene, a row here, a place in
// Steps, its state in GameState with its steps beside the others in Game, and
// its folder under scenes/ named in the top CMakeLists.txt.
#pragma once

#include <cstddef>
#include <iterator>

#include "frame/loop/scene.h"

namespace ostravik {

// The scenes' own steps, in the order their load steps run at start-up and at
// every new play-through. The order decides which colour key each picture is
// loaded under: the battle's, the ending's and the event stage's loads change
// the key.
enum class Steps { Story, GameOver, Battle, RunStage, SwimStage, Ending, EventStage, None };
inline constexpr size_t StepsCount = static_cast<size_t>(Steps::None);

// The successor's steps are not loaded again when the scene finishes.
inline constexpr int NoReload = -1;

struct SceneRow {
  Scene scene;
  const char* name;  // as traces print it
  Steps steps;       // whose steps it runs; the title has none, its logic is the loop's own
  Scene successor;   // where the chain goes once the scene has finished
  bool stage;        // counts the time down and shows it
  bool reads_input;  // its steps, or the title's logic, read the controller
  // When the scene finishes, its successor's steps are loaded again with this
  // variant: the last run is the running stage's longer course.
  int successor_variant = NoReload;
};

// In the order of Scene.
inline constexpr SceneRow SceneChain[] = {
    {Scene::SceneTitle, "SceneTitle", Steps::None, Scene::SceneStory, false, true},
    {Scene::SceneStory, "SceneStory", Steps::Story, Scene::SceneRun1, false, false},
    {Scene::SceneRun1, "SceneRun1", Steps::RunStage, Scene::SceneSwim, true, true},
    {Scene::SceneRun2, "SceneRun2", Steps::RunStage, Scene::SceneEvent, true, true},
    {Scene::SceneRun3, "SceneRun3", Steps::RunStage, Scene::SceneEnding, true, true},
    {Scene::SceneSwim, "SceneSwim", Steps::SwimStage, Scene::SceneBattle, true, true},
    {Scene::SceneBattle, "SceneBattle", Steps::Battle, Scene::SceneRun2, true, true},
    {Scene::SceneEvent, "SceneEvent", Steps::EventStage, Scene::SceneRun3, true, true, 1},
    {Scene::SceneEnding, "SceneEnding", Steps::Ending, Scene::SceneTitle, false, false},
    {Scene::SceneGameOver, "SceneGameOver", Steps::GameOver, Scene::SceneTitle, false, false},
};
inline constexpr size_t SceneCount = std::size(SceneChain);

constexpr const SceneRow& RowOf(Scene scene) { return SceneChain[static_cast<size_t>(scene)]; }

constexpr bool RowsInSceneOrder() {
  for (size_t i = 0; i < SceneCount; ++i) {
    if (SceneChain[i].scene != static_cast<Scene>(i)) return false;
  }
  return true;
}
static_assert(RowsInSceneOrder(), "RowOf finds a scene's row at the scene's value");

constexpr const char* SceneName(Scene scene) { return RowOf(scene).name; }
constexpr bool ReadsInput(Scene scene) { return RowOf(scene).reads_input; }

// How many scenes the chain passes from the title to reach `scene`; a scene
// off the chain (the game over) counts as past its end.
constexpr size_t ChainPosition(Scene scene) {
  Scene at = Scene::SceneTitle;
  for (size_t position = 0; position < SceneCount; ++position) {
    if (at == scene) return position;
    at = RowOf(at).successor;
  }
  return SceneCount;
}

}  // namespace ostravik
