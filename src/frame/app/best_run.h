// The player's best play-through, kept as a replay. When a play-through that
// the player played reaches the ending with more time left than the kept one,
// its input replaces the kept file. Each play-through is recorded from its
// first title frame, so that the kept replay plays that play-through alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "frame/app/frame_observer.h"
#include "frame/loop/frame_loop.h"
#include "platform/kit_options.h"

namespace ostravik {

// `--replay best` plays the kept run.
inline constexpr char BestRunReplayName[] = "best";

// The kept run's file in the user's data folder, or none without one.
std::optional<std::filesystem::path> BestRunFile(
    const std::optional<std::filesystem::path>& data_folder);

// The time left that a kept run's comment line `# time_left N ...` gives, or
// none when the text has no such line.
std::optional<int32_t> KeptTimeLeft(std::string_view text);

// Whether a kept run was played with a help for the player: its header then
// has a line `assists SPEED FLAGS`.
bool KeptAssisted(std::string_view text);

// The kept run's text, or none when there is none or it cannot be read.
std::optional<std::string> ReadKeptRun(const std::filesystem::path& file);

// Watches the player's own play: records every play-through from its first
// title frame, with the check points of a recording, and keeps it when it
// reaches the ending with more time left than the kept run.
class BestRunKeeper final : public FrameObserver {
 public:
  // The seed is the one the kit was started with; `out` hears of a new best
  // run, `errors` of a file that cannot be read or written. `assists` tells
  // those in force in each frame: the kept run names every one that was on
  // at some frame of its play-through, and the slowest speed.
  BestRunKeeper(uint32_t seed, std::filesystem::path file, std::ostream& out, std::ostream& errors,
                std::function<Assists()> assists = nullptr);
  ~BestRunKeeper() override;

  Verdict AfterFrame(const FrameReport& frame) override;

  // Whether the play-through that reached the ending in the last frame heard
  // was kept as the new best run.
  bool kept_new_best() const { return kept_new_best_; }

 private:
  struct Recording;

  void StartRecording();
  void KeepIfBest(const FrameState& state);
  // False, after saying why, when the kept file exists but cannot be read.
  bool ReadKept(std::optional<int32_t>& time_left);

  uint32_t seed_;
  std::filesystem::path file_;
  std::ostream& out_;
  std::ostream& errors_;
  std::function<Assists()> assists_;
  std::unique_ptr<Recording> recording_;  // of the current play-through
  Assists assisted_;                      // in the current play-through
  Scene last_scene_ = Scene::SceneTitle;  // as the frame before left it
  bool kept_new_best_ = false;
};

}  // namespace ostravik
