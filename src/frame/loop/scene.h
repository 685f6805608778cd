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

const char* SceneName(Scene scene);

}  // namespace ostravik
