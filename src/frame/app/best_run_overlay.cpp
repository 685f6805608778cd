#include "frame/app/best_run_overlay.h"

#include "frame/loop/time_display.h"

namespace ostravik {

namespace {

// As many keys as a line has room for beside the pad's button.
constexpr size_t WatchKeysNamed = 3;

std::string WatchLine(const std::vector<std::string>& keys) {
  std::string line;
  for (size_t i = 0; i < keys.size() && i < WatchKeysNamed; ++i) {
    line += keys[i] + (i + 1 < keys.size() && i + 1 < WatchKeysNamed ? ", " : " or ");
  }
  return line + "pad Back: watch it";
}

}  // namespace

std::vector<std::string> TitleOverlay(const std::optional<std::string>& kept_text,
                                      const std::vector<std::string>& watch_keys) {
  if (!kept_text) return {};
  const std::optional<int32_t> time_left = KeptTimeLeft(*kept_text);
  if (!time_left) return {};
  std::string time = TimeLeftText(*time_left);
  if (KeptAssisted(*kept_text)) time += "  (assisted)";
  return {"最高記録 / BEST RUN", time, WatchLine(watch_keys)};
}

std::vector<std::string> EndingOverlay(int32_t time_left, bool new_best) {
  if (new_best) return {"新記録 / NEW BEST", TimeLeftText(time_left)};
  return {TimeLeftText(time_left)};
}

std::vector<std::string> WatchingOverlay() {
  return {"最高記録 / BEST RUN", "any key or button: back to the title"};
}

Verdict BestRunOverlay::AfterFrame(const FrameReport& frame) {
  const FrameState& state = frame.state();
  if (state.scene == showing_) return Verdict::GoOn;
  if (state.scene == Scene::SceneTitle) {
    ShowTitle();
  } else if (state.scene == Scene::SceneEnding) {
    kit_.ShowOverlay(EndingOverlay(state.shared.time_left, keeper_.kept_new_best()));
  } else if (showing_ == Scene::SceneTitle || showing_ == Scene::SceneEnding) {
    kit_.ShowOverlay({});
  }
  showing_ = state.scene;
  return Verdict::GoOn;
}

void BestRunOverlay::ShowTitle() {
  kit_.ShowOverlay(TitleOverlay(ReadKeptRun(file_), kit_.KeysOfButton(WatchButtonNumber)));
  showing_ = Scene::SceneTitle;
}

void BestRunOverlay::ShowWatching() { kit_.ShowOverlay(WatchingOverlay()); }

}  // namespace ostravik
