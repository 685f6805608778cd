/*
 * Adds up frame times, overall and per scene, and prints them as a summary. Frame has to be called
 * once per frame and in order, since the count so far serves as the number of the frame being
 * added and marks the first one, whose end gives the start-up time. Durations stay in clock units
 * until Print converts them.
 */
#include "frame/app/timedemo.h"

#include <cstdio>

namespace ostravik {

namespace {

double Milliseconds(Timedemo::Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// printf-style so that the columns line up whatever the stream's state.
template <typename... Values>
void Line(std::ostream& out, const char* format, Values... values) {
  // A longer line is cut at 159 characters.
  char line[160];
  std::snprintf(line, sizeof line, format, values...);
  out << line << '\n';
}

}  // namespace

void Timedemo::Frame(Scene scene, Clock::time_point begun, Clock::time_point ended) {
  const Clock::duration spent = ended - begun;
  if (frames_ == 0) startup_ = ended - started_;
  // Strictly greater, so of equally slow frames the earliest is named.
  if (spent > slowest_) {
    slowest_ = spent;
    slowest_frame_ = frames_;
    slowest_scene_ = scene;
  }
  SceneTimes& times = scenes_[static_cast<size_t>(scene)];
  ++times.frames;
  times.total += spent;
  if (spent > times.slowest) times.slowest = spent;
  total_ += spent;
  ++frames_;
}

void Timedemo::Print(std::ostream& out) const {
  const double seconds = Milliseconds(total_) / 1000;
  // Real time is 60 frames a second: 1200 frames in 10 s are 120 per second, 2.0 times real time.
  Line(out, "timedemo: %lld frames in %.3f s, %.0f frames per second (%.1f times real time)",
       static_cast<long long>(frames_), seconds, seconds > 0 ? frames_ / seconds : 0.0,
       seconds > 0 ? frames_ / seconds / 60 : 0.0);
  Line(out, "timedemo: start-up to the first presented frame %.1f ms", Milliseconds(startup_));
  Line(out, "timedemo: every file decoded %.1f ms after start; later frames timed from then",
       Milliseconds(loaded_));
  Line(out, "timedemo: slowest frame %.3f ms, frame %lld in %s", Milliseconds(slowest_),
       static_cast<long long>(slowest_frame_), SceneName(slowest_scene_));
  for (size_t i = 0; i < scenes_.size(); ++i) {
    const SceneTimes& times = scenes_[i];
    // Skipping unplayed scenes also keeps the average from dividing by zero.
    if (times.frames == 0) continue;
    Line(out, "timedemo: %-14s %6lld frames %9.1f ms, average %.3f ms, slowest %.3f ms",
         SceneName(static_cast<Scene>(i)), static_cast<long long>(times.frames),
         Milliseconds(times.total), Milliseconds(times.total) / times.frames,
         Milliseconds(times.slowest));
  }
}

}  // namespace ostravik
