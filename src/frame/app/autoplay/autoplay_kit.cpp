/*
 * Feeds the game the built-in player's decisions in place of device input, while noting how far
 * along the scene chain the run gets. NextFrame updates the progress that PumpWindowMessages and
 * the summary read.
 */
#include "frame/app/autoplay/autoplay_kit.h"

#include <iomanip>

namespace ostravik {

int AutoplayKit::PumpWindowMessages() {
  if (stop_after_one_pass_ && back_at_title_) return -1;
  return FrameInputKit::PumpWindowMessages();
}

FrameInput AutoplayKit::NextFrame() {
  const Scene scene = game_.frame.scene;
  // Strictly greater, so a return to the same or an earlier scene keeps the first arrival's
  // figures. Since frames_ is raised further down, frames count from 0.
  if (ChainPosition(scene) > ChainPosition(furthest_)) {
    furthest_ = scene;
    furthest_frame_ = frames_;
    furthest_time_left_ = game_.frame.shared.time_left;
  }
  if (scene != Scene::SceneTitle) left_title_ = true;
  // The title at the start does not count, as left_title_ is still false then.
  if (scene == Scene::SceneTitle && left_title_) back_at_title_ = true;
  ++frames_;
  // The last frame of a single pass leaves the title waiting, as a recording
  // of the run should end.
  if (stop_after_one_pass_ && back_at_title_) return {};
  return player_.Decide(game_);
}

void PrintAutoplaySummary(const AutoplayKit& kit, double seconds, std::ostream& out) {
  const double rate = seconds > 0 ? static_cast<double>(kit.frames()) / seconds : 0.0;
  out << "autoplay: reached " << SceneName(kit.furthest_scene()) << " at frame "
      << kit.furthest_frame() << " with time_left " << kit.furthest_time_left() << "; "
      << kit.frames() << " frames at " << std::fixed << std::setprecision(0) << rate
      << " frames per second\n";
}

}  // namespace ostravik
