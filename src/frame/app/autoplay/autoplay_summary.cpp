#include "frame/app/autoplay/autoplay_summary.h"

#include <iomanip>

namespace ostravik {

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
