// Whole play-throughs by the built-in player on the real kit, headless, timed
// frame by frame. Every figure is also given as a multiple of one memcpy of a
// 640 x 480 x 4 frame measured in the same run, which holds on a busy machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <sstream>
#include <vector>

#include "frame/app/autoplay/autoplay_input.h"
#include "frame/app/play_game.h"
#include "frame/app/timedemo.h"
#include "frame/app/timedemo_observer.h"
#include "frame/loop/frame_loop.h"
#include "frame/loop/game.h"
#include "malloc_count.h"
#include "platform/kit_options.h"
#include "platform/sdl/sdl_kit_impl.h"

namespace ostravik::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// The fastest of many copies: the machine's own speed, with its noise left out.
double MemcpyFrameMilliseconds() {
  std::vector<uint32_t> from(640 * 480, 0x123456), to(640 * 480);
  Clock::duration best = Clock::duration::max();
  for (int i = 0; i < 200; ++i) {
    const auto begun = Clock::now();
    std::memcpy(to.data(), from.data(), to.size() * 4);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    best = std::min(best, Clock::now() - begun);
  }
  return Milliseconds(best);
}

// The kit as the game opens it for `--headless --seed 7`.
KitOptions HeadlessGameOptions() {
  KitOptions options;
  options.headless = true;
  options.asset_root = OSTRAVIK_BUILD_DATA;
  options.seed = 7;
  options.prepared_characters = TimeDisplayCharacters;
  return options;
}

// Counts the heap allocations of every frame that is not the first of its
// scene: those frames draw from warm caches and should allocate nothing.
class AllocationWatch final : public SdlKit {
 public:
  AllocationWatch(const KitOptions& options, const GameState& game)
      : SdlKit(options), game_(game) {}

  void PresentFrame() override {
    SdlKit::PresentFrame();
    const uint64_t now = AllocationCount();
    const Scene scene = game_.frame.scene;
    if (scene == last_scene_) {
      ++steady_frames_;
      steady_allocations_ += now - last_count_;
      if (now != last_count_) ++allocating_frames_;
    }
    last_scene_ = scene;
    last_count_ = now;
  }

  uint64_t steady_frames_ = 0, steady_allocations_ = 0, allocating_frames_ = 0;

 private:
  const GameState& game_;
  Scene last_scene_ = Scene::SceneGameOver;
  uint64_t last_count_ = 0;
};

// The slowest frame of every scene, the average and the start-up, each in
// milliseconds and in memcpy frames.
void BM_PlayThrough(benchmark::State& state) {
  for (auto _ : state) {
    const auto started = Clock::now();
    const auto game = std::make_unique<Game>();
    AllocationWatch watch(HeadlessGameOptions(), game->state());
    AutoplayInput player(game->state(), true);
    Timedemo timedemo(started);
    TimedemoObserver timing(timedemo, watch);
    std::ostringstream errors;
    PlayGame(watch, game->loop(), player, {&timing}, {}, errors);

    const double memcpy_ms = MemcpyFrameMilliseconds();
    auto report = [&](const std::string& name, double ms) {
      state.counters[name + "_ms"] = ms;
      state.counters[name + "_memcpys"] = ms / memcpy_ms;
    };
    state.counters["memcpy_frame_ms"] = memcpy_ms;
    state.counters["frames"] = static_cast<double>(timedemo.frames());
    state.counters["steady_frames"] = static_cast<double>(watch.steady_frames_);
    state.counters["steady_allocating_frames"] = static_cast<double>(watch.allocating_frames_);
    state.counters["steady_allocations"] = static_cast<double>(watch.steady_allocations_);
    state.counters["times_real_time"] =
        timedemo.frames() / 60.0 / (Milliseconds(timedemo.total()) / 1000);
    report("average", Milliseconds(timedemo.total()) / static_cast<double>(timedemo.frames()));
    report("slowest", Milliseconds(timedemo.slowest()));
    report("startup", Milliseconds(timedemo.startup()));
    for (const SceneRow& row : SceneChain) {
      const Timedemo::SceneTimes& times = timedemo.times(row.scene);
      if (times.frames > 0) report(std::string("slowest_") + row.name, Milliseconds(times.slowest));
    }
  }
}
BENCHMARK(BM_PlayThrough)->Iterations(1)->Unit(benchmark::kSecond);

// Counts the allocations of every frame of a third play-through, apart from
// the frames in which the game loads pictures or sounds by name. By then every
// cache holds what the play-through needs: the text's glyphs, for one, are
// made on first use, and some pictures show once a play-through.
class WarmPassWatch final : public SdlKit {
 public:
  WarmPassWatch(const KitOptions& options, const GameState& game) : SdlKit(options), game_(game) {}

  ImageHandle LoadImageFile(const char* path, int hint) override {
    loading_ = true;
    return SdlKit::LoadImageFile(path, hint);
  }
  int LoadImageCells(const char* path, int count, int columns, int rows, int cell_width,
                     int cell_height, ImageHandle* handles_out, int hint) override {
    loading_ = true;
    return SdlKit::LoadImageCells(path, count, columns, rows, cell_width, cell_height, handles_out,
                                  hint);
  }
  SoundHandle LoadSoundFile(const char* path) override {
    loading_ = true;
    return SdlKit::LoadSoundFile(path);
  }

  void PresentFrame() override {
    SdlKit::PresentFrame();
    const uint64_t now = AllocationCount();
    const Scene scene = game_.frame.scene;
    if (scene == Scene::SceneTitle && last_scene_ != Scene::SceneTitle) ++passes_;
    if (passes_ == WarmPass) {
      ++frames_;
      if (loading_) {
        ++loading_frames_;
      } else {
        allocations_ += now - last_count_;
        if (now != last_count_) ++allocating_frames_;
      }
    }
    loading_ = false;
    last_scene_ = scene;
    last_count_ = now;
  }

  static constexpr int WarmPass = 2;  // counting from 0
  int passes_ = 0;
  uint64_t frames_ = 0, loading_frames_ = 0, allocations_ = 0, allocating_frames_ = 0;

 private:
  const GameState& game_;
  Scene last_scene_ = Scene::SceneTitle;
  uint64_t last_count_ = 0;
  bool loading_ = false;
};

void BM_WarmPlayThroughAllocations(benchmark::State& state) {
  for (auto _ : state) {
    const auto game = std::make_unique<Game>();
    WarmPassWatch watch(HeadlessGameOptions(), game->state());
    AutoplayInput player(game->state(), false);
    PlayOptions play;
    play.frame_limit = 40000;
    std::ostringstream errors;
    PlayGame(watch, game->loop(), player, {}, play, errors);
    state.counters["warm_pass_frames"] = static_cast<double>(watch.frames_);
    state.counters["warm_pass_loading_frames"] = static_cast<double>(watch.loading_frames_);
    state.counters["warm_pass_allocating_frames"] = static_cast<double>(watch.allocating_frames_);
    state.counters["warm_pass_allocations"] = static_cast<double>(watch.allocations_);
  }
}
BENCHMARK(BM_WarmPlayThroughAllocations)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ostravik::bench

BENCHMARK_MAIN();
