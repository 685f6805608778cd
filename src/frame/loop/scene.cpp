/*
 * Maps each scene to the fixed name that traces print, spelled like its enumerator.
 */
#include "frame/loop/scene.h"

namespace ostravik {

const char* SceneName(Scene scene) {
  switch (scene) {
    case Scene::SceneTitle:
      return "SceneTitle";
    case Scene::SceneStory:
      return "SceneStory";
    case Scene::SceneRun1:
      return "SceneRun1";
    case Scene::SceneRun2:
      return "SceneRun2";
    case Scene::SceneRun3:
      return "SceneRun3";
    case Scene::SceneSwim:
      return "SceneSwim";
    case Scene::SceneBattle:
      return "SceneBattle";
    case Scene::SceneEvent:
      return "SceneEvent";
    case Scene::SceneEnding:
      return "SceneEnding";
    case Scene::SceneGameOver:
      return "SceneGameOver";
  }
  // Reached only by a value outside the enumeration; without a default case, compilers can warn of
  // a scene not handled above.
  return "?";
}

}  // namespace ostravik
