/*
 * Records the player's input in memory and, when the ending is reached with more time left than
 * the kept run had, replaces the kept file with that recording. The work hangs on
 * PumpWindowMessages: it adds a check point if one is due, looks for the ending, then forwards the
 * call and counts the frame about to run. The time left is stored in the replay itself as a
 * comment line, which KeptTimeLeft reads back for the next comparison.
 */
#include "frame/best_run.h"

#include <charconv>
#include <fstream>
#include <iomanip>

#include "frame/atomic_file.h"
#include "frame/run_game.h"
#include "frame/user_folders.h"

namespace ostravik {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view TimeLeftComment = "# time_left ";

}  // namespace

std::optional<fs::path> BestRunFile(const char* xdg_data_home, const char* home) {
  const std::optional<fs::path> folder = UserDataFolder(xdg_data_home, home);
  if (!folder) return std::nullopt;
  return *folder / "best-run.txt";
}

std::optional<int32_t> KeptTimeLeft(std::string_view text) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // At the last line end is npos, and npos + 1 wraps to 0, which would start the text over
    // without end.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.starts_with(TimeLeftComment)) continue;
    int32_t value = 0;
    const std::string_view number = line.substr(TimeLeftComment.size());
    // Parsing stops after the digits, so "754 at frame 9000" gives 754; a line without a number is
    // passed over.
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc()) return value;
  }
  return std::nullopt;
}

BestRunKit::BestRunKit(Kit& devices, uint32_t seed, const FrameLoop& loop, fs::path file,
                       std::ostream& out, std::ostream& errors)
    : Recording(devices, seed),
      // As a Kit: given as a ForwardingKit it would pick the copy constructor
      // and forward past the recorder to the devices.
      ForwardingKit(static_cast<Kit&>(recorder)),
      loop_(loop),
      file_(std::move(file)),
      out_(out),
      errors_(errors) {}

// Called before the frame's input is read, so it sees the state that the
// frames so far have left, as a replay of them would.
int BestRunKit::PumpWindowMessages() {
  if (frames_ > 0 && frames_ % CheckInterval == 0) {
    StateHash hash;
    loop_.HashState(hash);
    writer.AddCheck(frames_, hash.Value());
  }
  KeepIfBest();
  const int result = ForwardingKit::PumpWindowMessages();
  if (result == 0) ++frames_;
  return result;
}

void BestRunKit::KeepIfBest() {
  const FrameState& state = loop_.state();
  // True only in the first look at an ending, so one visit is not kept again on each frame.
  const bool reached_ending = state.scene == Scene::SceneEnding && last_scene_ != state.scene;
  last_scene_ = state.scene;
  if (!reached_ending) return;
  const int32_t time_left = state.shared.time_left;
  std::optional<int32_t> kept;
  // A kept file without a time loses to any run, a tie keeps the old file, and an unreadable file
  // is not replaced.
  if (!ReadKept(kept) || (kept && *kept >= time_left)) return;

  // Pending input has to be written out before text is copied.
  writer.Finish();
  const std::string replay = text.str() + std::string(TimeLeftComment) +
                             std::to_string(time_left) + " at frame " +
                             std::to_string(frames_) + '\n';
  const std::string failure = ReplaceFileAtomically(file_, replay);
  if (!failure.empty()) {
    errors_ << "ostravik: cannot keep the best run in " << file_.string() << ": " << failure
            << '\n';
    return;
  }
  out_ << "ostravik: a new best run, " << std::fixed << std::setprecision(1)
       << static_cast<double>(time_left) / 60.0 << " seconds left; --replay best plays it\n";
}

bool BestRunKit::ReadKept(std::optional<int32_t>& time_left) {
  std::error_code missing;
  // Only a definite absence counts as no kept run; if the lookup itself fails, the read below is
  // still tried.
  if (!fs::exists(file_, missing) && !missing) return true;
  std::ifstream file(file_, std::ios::binary);
  std::ostringstream kept;
  if (file) kept << file.rdbuf();
  if (!file || file.bad()) {
    errors_ << "ostravik: cannot read the best run " << file_.string() << '\n';
    return false;
  }
  time_left = KeptTimeLeft(kept.str());
  return true;
}

}  // namespace ostravik
