#include "frame/app/autoplay/autoplay_summary.h"

#include <iomanip>

namespace ostravik {

namespace {

// Position along the chain; the game over counts as the furthest, since
// nothing follows it but the title.
int ChainPosition(Scene scene) {
  switch (scene) {
    case Scene::SceneTitle:
      return 0;
    case Scene::SceneStory:
      return 1;
    case Scene::SceneRun1:
      return 2;
    case Scene::SceneSwim:
      return 3;
    case Scene::SceneBattle:
      return 4;
    case Scene::SceneRun2:
      return 5;
    case Scene::SceneEvent:
      return 6;
    case Scene::SceneRun3:
      return 7;
    case Scene::SceneEnding:
      return 8;
    case Scene::SceneGameOver:
      return 9;
  }
  return 0;
}

}  // namespace

// A scene counts as reached in the frame that begins in it, as the built-in
// player saw the game when it chose that frame's input: a time-out's game
// over is reached in the frame after the one that turned to it.
Verdict AutoplaySummary::AfterFrame(const FrameReport& frame) {
  if (ChainPosition(next_.scene) > ChainPosition(furthest_.scene)) {
    furthest_ = next_;
    furthest_frame_ = frame.frame();
  }
  next_ = {frame.state().scene, frame.state().shared.time_left};
  ++frames_;
  return Verdict::GoOn;
}

void PrintAutoplaySummary(const AutoplaySummary& summary, double seconds, std::ostream& out) {
  const double rate = seconds > 0 ? static_cast<double>(summary.frames()) / seconds : 0.0;
  out << "autoplay: reached " << SceneName(summary.furthest_scene()) << " at frame "
      << summary.furthest_frame() << " with time_left " << summary.furthest_time_left() << "; "
      << summary.frames() << " frames at " << std::fixed << std::setprecision(0) << rate
      << " frames per second\n";
}

}  // namespace ostravik
