// What the kit shows over the player's own play about the best run: on the
// title the kept run's time left, whether a help for the player was on, and
// the button that watches it; on the ending the time left and whether it is
// a new best; while the kept run is watched, off its stages, how to leave it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/app/best_run.h"
#include "frame/app/frame_observer.h"
#include "platform/kit.h"

namespace ostravik {

// The title's button that watches the kept run: button 9, which the title
// never reads (Backspace, and the pad's Back).
inline constexpr PadBits WatchButton = PadButton(9);

// The lines for the title with this kept run's text; none without a kept
// run that says its time.
std::vector<std::string> TitleOverlay(const std::optional<std::string>& kept_text);
std::vector<std::string> EndingOverlay(int32_t time_left, bool new_best);
std::vector<std::string> WatchingOverlay();

class BestRunOverlay final : public FrameObserver {
 public:
  // The keeper hears each frame before the overlay does.
  BestRunOverlay(Kit& kit, std::filesystem::path file, const BestRunKeeper& keeper)
      : kit_(kit), file_(std::move(file)), keeper_(keeper) {}

  void StartedUp() override { ShowTitle(); }
  Verdict AfterFrame(const FrameReport& frame) override;

  // The title's lines, from the kept run as it is now.
  void ShowTitle();
  void ShowWatching();

 private:
  Kit& kit_;
  std::filesystem::path file_;
  const BestRunKeeper& keeper_;
  Scene showing_ = Scene::SceneTitle;  // the scene the lines shown are for
};

}  // namespace ostravik
