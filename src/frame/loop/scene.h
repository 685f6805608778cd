// The scenes by name. Traces print these names and the replay checks hash
// the values, so both stay as they are; all else about a scene is its row in
// scene_chain.h.
#pragma once

namespace ostravik {

enum class Scene {
  SceneTitle = 0,
  SceneStory,
  SceneRun1,
  SceneRun2,
  SceneRun3,
  SceneSwim,
  SceneBattle,
  SceneEvent,
  SceneEnding,
  SceneGameOver,
};

}  // namespace ostravik
