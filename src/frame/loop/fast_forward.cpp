#include "frame/loop/fast_forward.h"

namespace ostravik {

bool ReadsInput(Scene scene) {
  switch (scene) {
    case Scene::SceneStory:
    case Scene::SceneEnding:
    case Scene::SceneGameOver:
      return false;
    case Scene::SceneTitle:
    case Scene::SceneRun1:
    case Scene::SceneRun2:
    case Scene::SceneRun3:
    case Scene::SceneSwim:
    case Scene::SceneBattle:
    case Scene::SceneEvent:
      return true;
  }
  return true;
}

void FastForward::AfterFrame(Scene ran, Scene next, PadBits pad) {
  const bool hurrying = (pad & FastForwardButtons) != 0 && !ReadsInput(ran) && !ReadsInput(next);
  unshown_ = hurrying && unshown_ + 1 < FastForwardFrames ? unshown_ + 1 : 0;
}

}  // namespace ostravik
