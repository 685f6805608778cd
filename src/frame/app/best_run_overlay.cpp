/*
 * Builds the lines shown about the best run and swaps them when the scene changes. AfterFrame
 * compares the new scene with showing_, so the kept file is read on entering the title or when
 * ShowTitle is called directly, not in every frame.
 */
#include "frame/app/best_run_overlay.h"

#include "frame/loop/time_display.h"

namespace ostravik {

std::vector<std::string> TitleOverlay(const std::optional<std::string>& kept_text) {
  if (!kept_text) return {};
  const std::optional<int32_t> time_left = KeptTimeLeft(*kept_text);
  if (!time_left) return {};
  std::string time = TimeLeftText(*time_left);
  if (KeptAssisted(*kept_text)) time += "  (assisted)";
  return {"最高記録 / BEST RUN", time, "Backspace or pad Back: watch it"};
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
    // The keeper clears its answer again in the next frame, so it has to be asked in the frame
    // that enters the ending.
    kit_.ShowOverlay(EndingOverlay(state.shared.time_left, keeper_.kept_new_best()));
  } else if (showing_ == Scene::SceneTitle || showing_ == Scene::SceneEnding) {
    // Clears once on leaving the title or the ending; later scene changes have nothing to remove.
    kit_.ShowOverlay({});
  }
  showing_ = state.scene;
  return Verdict::GoOn;
}

void BestRunOverlay::ShowTitle() {
  kit_.ShowOverlay(TitleOverlay(ReadKeptRun(file_)));
  showing_ = Scene::SceneTitle;
}

void BestRunOverlay::ShowWatching() { kit_.ShowOverlay(WatchingOverlay()); }

}  // namespace ostravik
