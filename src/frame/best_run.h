// The player's best play-through, kept as a replay. When a play-through that
// the player played reaches the ending with more time left than the kept one,
// the input of the whole run so far replaces the kept file. The recording
// starts with the process, as every replay does, so a best play-through that
// followed others in the same run replays those first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>

#include "frame/forwarding_kit.h"
#include "frame/frame_loop.h"
#include "frame/input_file.h"
#include "frame/input_kits.h"

namespace ostravik {

// `--replay best` plays the kept run.
inline constexpr char BestRunReplayName[] = "best";

// The kept run's file in the user's data folder, or none without one.
std::optional<std::filesystem::path> BestRunFile(const char* xdg_data_home, const char* home);

// The time left that a kept run's comment line `# time_left N ...` gives, or
// none when the text has no such line.
std::optional<int32_t> KeptTimeLeft(std::string_view text);

namespace best_run_detail {

// The recording the kit below forwards to; a base of the kit so that it is
// built before the kit's forwarding part refers to it.
struct Recording {
  Recording(Kit& devices, uint32_t seed) : writer(text, seed), recorder(devices, writer) {}

  std::ostringstream text;
  InputWriter writer;
  RecorderKit recorder;
};

}  // namespace best_run_detail

// Stands over the devices while the player plays: records every frame's
// input, with the check points of a recording, and watches the loop for the
// ending.
class BestRunKit final : private best_run_detail::Recording, public ForwardingKit {
 public:
  // The seed is the one the kit was started with; `out` hears of a new best
  // run, `errors` of a file that cannot be read or written.
  BestRunKit(Kit& devices, uint32_t seed, const FrameLoop& loop, std::filesystem::path file,
             std::ostream& out, std::ostream& errors);

  int PumpWindowMessages() override;

 private:
  void KeepIfBest();
  // False, after saying why, when the kept file exists but cannot be read.
  bool ReadKept(std::optional<int32_t>& time_left);

  const FrameLoop& loop_;
  std::filesystem::path file_;
  std::ostream& out_;
  std::ostream& errors_;
  int64_t frames_ = 0;  // frames that have run
  Scene last_scene_ = Scene::SceneTitle;
};

}  // namespace ostravik
