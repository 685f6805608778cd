// Frame times of a run, per scene, and the time from start-up to the first
// presented frame: what --timedemo prints after the run.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <ostream>

#include "frame/loop/scene_chain.h"

namespace ostravik {

class Timedemo {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Timedemo(Clock::time_point started) : started_(started) {}

  // One frame of `scene` that began at `begun` and ended at `ended`.
  void Frame(Scene scene, Clock::time_point begun, Clock::time_point ended);
  // Every file decoded at `at`, after the first frame and before the second.
  void LoadingFinished(Clock::time_point at) { loaded_ = at - started_; }
  void Print(std::ostream& out) const;

  struct SceneTimes {
    int64_t frames = 0;
    Clock::duration total{};
    Clock::duration slowest{};
  };

  int64_t frames() const { return frames_; }
  Clock::duration total() const { return total_; }
  Clock::duration slowest() const { return slowest_; }
  Clock::duration startup() const { return startup_; }
  const SceneTimes& times(Scene scene) const { return scenes_[static_cast<size_t>(scene)]; }

 private:
  Clock::time_point started_;
  Clock::duration startup_{};
  Clock::duration loaded_{};
  Clock::duration total_{};
  Clock::duration slowest_{};
  int64_t slowest_frame_ = 0;
  Scene slowest_scene_ = Scene::SceneTitle;
  int64_t frames_ = 0;
  std::array<SceneTimes, SceneCount> scenes_{};
};

}  // namespace ostravik
