/*
 * Records each play-through as replay text and writes it to disk when it beats the file already
 * there. AfterFrame feeds the recorder, merges in the assists in force, restarts the recording on
 * a return to the title, then lets KeepIfBest look for the step into the ending. That order
 * matters: the restart and the ending test both compare with last_scene_, which KeepIfBest then
 * updates. The free functions read the time and the assists back out of the kept text.
 */
#include "frame/app/best_run.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "frame/app/input_file.h"
#include "frame/app/recorder.h"
#include "platform/os/atomic_file.h"
#include "platform/os/utf8_path.h"
#include "platform/whole_number.h"

namespace ostravik {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view TimeLeftComment = "# time_left ";
constexpr std::string_view AssistsWord = "assists ";

// Calls `take` with each line of the text, without its line end, until it answers true.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
  // A line end at the very end of the text adds no empty last line, while a blank line in the
  // middle is still handed to `take`.
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (take(line)) return;
  }
}

// Every assist on in either, at the slower speed.
Assists Either(const Assists& a, const Assists& b) {
  Assists both;
  both.speed = std::min(a.speed, b.speed);
  both.hold_to_mash = a.hold_to_mash || b.hold_to_mash;
  both.one_press_for_two = a.one_press_for_two || b.one_press_for_two;
  return both;
}

}  // namespace

std::optional<fs::path> BestRunFile(const std::optional<fs::path>& folder) {
  if (!folder) return std::nullopt;
  return *folder / "best-run.txt";
}

std::optional<int32_t> KeptTimeLeft(std::string_view text) {
  std::optional<int32_t> time_left;
  ForEachLine(text, [&](std::string_view line) {
    if (!line.starts_with(TimeLeftComment)) return false;
    const std::string_view rest = line.substr(TimeLeftComment.size());
    // The number ends at the next space or at the end of the line: "# time_left 5400 at frame
    // 9000" gives 5400. One that does not parse leaves time_left empty, so the search goes on to
    // the next such line.
    time_left = WholeNumber<int32_t>(rest.substr(0, rest.find(' ')));
    return time_left.has_value();
  });
  return time_left;
}

bool KeptAssisted(std::string_view text) {
  bool assisted = false;
  ForEachLine(text, [&](std::string_view line) {
    assisted = line.starts_with(AssistsWord);
    return assisted;
  });
  return assisted;
}

std::optional<std::string> ReadKeptRun(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// The members are built in this order: the writer is given the text and the recorder the writer,
// so each must be declared after what it uses.
struct BestRunKeeper::Recording {
  explicit Recording(uint32_t seed) : writer(text, seed), recorder(writer) {}

  std::ostringstream text;
  InputWriter writer;
  Recorder recorder;
};

BestRunKeeper::BestRunKeeper(uint32_t seed, fs::path file, std::ostream& out, std::ostream& errors,
                             std::function<Assists()> assists)
    : seed_(seed),
      file_(std::move(file)),
      out_(out),
      errors_(errors),
      assists_(std::move(assists)),
      recording_(std::make_unique<Recording>(seed)) {}

BestRunKeeper::~BestRunKeeper() = default;

Verdict BestRunKeeper::AfterFrame(const FrameReport& frame) {
  recording_->recorder.AfterFrame(frame);
  if (assists_) assisted_ = Either(assisted_, assists_());
  const FrameState& state = frame.state();
  // The frame that comes back to the title has already gone to the old recording, so the new one
  // starts with the frame after it.
  if (last_scene_ != Scene::SceneTitle && state.scene == Scene::SceneTitle) StartRecording();
  KeepIfBest(state);
  return Verdict::GoOn;
}

// A replay starts where the process starts, and a return to the title puts
// both generators back where a new process has them: a later play-through's
// recording needs nothing but its own frames and the seed.
void BestRunKeeper::StartRecording() {
  recording_ = std::make_unique<Recording>(seed_);
  assisted_ = {};
}

void BestRunKeeper::KeepIfBest(const FrameState& state) {
  const bool reached_ending = state.scene == Scene::SceneEnding && last_scene_ != state.scene;
  last_scene_ = state.scene;
  kept_new_best_ = false;
  if (!reached_ending) return;
  const int32_t time_left = state.shared.time_left;
  std::optional<int32_t> kept;
  // A tie keeps the old file, and a file without a time that parses counts as beaten. One that
  // cannot be read is left alone.
  if (!ReadKept(kept) || (kept && *kept >= time_left)) return;

  recording_->writer.Finish();
  // The header names the assists only now that the play-through has used them all.
  const std::string plain_header = InputHeader(seed_, {});
  // The recorded text is expected to begin with exactly plain_header; cutting off that length
  // leaves the recorded input, which then follows a header with the merged assists.
  const std::string replay = InputHeader(seed_, assisted_) +
                             recording_->text.str().substr(plain_header.size()) +
                             std::string(TimeLeftComment) + std::to_string(time_left) +
                             " at frame " + std::to_string(recording_->recorder.frames()) + '\n';
  const std::string failure = ReplaceFileAtomically(file_, replay);
  if (!failure.empty()) {
    errors_ << "ostravik: cannot keep the best run in " << Utf8FromPath(file_) << ": " << failure
            << '\n';
    return;
  }
  kept_new_best_ = true;
  std::ostringstream line;  // so that the formatting stays off out_
  line << "ostravik: a new best run, " << std::fixed << std::setprecision(1)
       << static_cast<double>(time_left) / 60.0 << " seconds left; --replay best plays it\n";
  out_ << line.str();
}

bool BestRunKeeper::ReadKept(std::optional<int32_t>& time_left) {
  std::error_code missing;
  // No file yet is a success with time_left left empty; when the check itself fails, opening the
  // file decides.
  if (!fs::exists(file_, missing) && !missing) return true;
  std::ifstream file(file_, std::ios::binary);
  std::ostringstream kept;
  if (file) kept << file.rdbuf();
  if (!file || file.bad()) {
    errors_ << "ostravik: cannot read the best run " << Utf8FromPath(file_) << '\n';
    return false;
  }
  time_left = KeptTimeLeft(kept.str());
  return true;
}

}  // namespace ostravik
