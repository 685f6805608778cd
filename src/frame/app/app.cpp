#include "frame/app/app.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "frame/app/assist_input.h"
#include "frame/app/autoplay/autoplay_input.h"
#include "frame/app/autoplay/autoplay_summary.h"
#include "frame/app/best_run.h"
#include "frame/app/best_run_overlay.h"
#include "frame/app/best_run_watch.h"
#include "frame/app/check_verifier.h"
#include "frame/app/command_line.h"
#include "frame/app/input_source.h"
#include "frame/app/play_game.h"
#include "frame/app/recorder.h"
#include "frame/app/timedemo_observer.h"
#include "frame/app/tracer.h"
#include "frame/loop/frame_loop.h"
#include "frame/loop/game.h"
#include "platform/os/stop_signals.h"
#include "platform/os/utf8_path.h"
#include "platform/os/writable.h"

namespace ostravik {

namespace {

namespace fs = std::filesystem;

constexpr const char* FolderNotFile = "it is a folder, not a file";

// The file's text, or why it cannot be read.
std::optional<std::string> ReadFile(const std::string& path, std::string& why) {
  std::error_code error;
  if (fs::is_directory(PathFromUtf8(path), error)) {
    why = FolderNotFile;
    return std::nullopt;
  }
  errno = 0;
  std::ifstream file(PathFromUtf8(path), std::ios::binary);
  std::ostringstream text;
  if (file) text << file.rdbuf();
  if (!file || file.bad()) {
    why = errno != 0 ? std::strerror(errno) : "the file cannot be read";
    return std::nullopt;
  }
  return text.str();
}

// False, after saying why, when the file cannot be read or is malformed.
bool ReadReplay(const std::string& path, InputScript& script, std::ostream& errors) {
  std::string why;
  const std::optional<std::string> text = ReadFile(path, why);
  if (!text) {
    errors << "ostravik: cannot read the replay " << path << " (" << why
           << "); --replay wants a file that --record wrote\n";
    return false;
  }
  InputParse input = ParseInput(*text);
  if (!input.error.empty()) {
    errors << "ostravik: " << path << ": " << input.error << '\n';
    return false;
  }
  script = std::move(input.script);
  return true;
}

// Opens the file --record names, or says why it cannot.
bool OpenRecording(const std::string& path, std::ofstream& file, std::ostream& errors) {
  std::error_code error;
  std::string why;
  if (fs::is_directory(path, error)) {
    why = FolderNotFile;
  } else {
    errno = 0;
    file.open(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
    if (file) return true;
    why = errno != 0 ? std::strerror(errno) : "the file cannot be made";
  }
  errors << "ostravik: cannot write the recording " << path << " (" << why
         << "); --record wants a file to write\n";
  return false;
}

// The file --replay names; `best` names the kept best run.
std::optional<std::string> ReplayFile(const CommandLine& options, const AppEnvironment& environment,
                                      std::ostream& errors) {
  if (options.replay != BestRunReplayName) return options.replay;
  std::error_code missing;
  if (!environment.best_run_file || !fs::exists(*environment.best_run_file, missing)) {
    errors << "ostravik: no best run is kept yet; reaching the ending keeps one\n";
    return std::nullopt;
  }
  return Utf8FromPath(*environment.best_run_file);
}

// The player's own play keeps the best run; the built-in player's and a
// replay's do not, nor a headless play, which no player's devices reach.
bool KeepsBestRun(const CommandLine& options, const AppEnvironment& environment) {
  return options.replay.empty() && !options.autoplay && !options.headless &&
         environment.best_run_file;
}

// A recording needs a seed to play back the same, so one is drawn when the
// command line gives none.
std::optional<uint32_t> PlaySeed(const CommandLine& options, const InputScript& replay,
                                 bool recording) {
  if (replay.seed) return replay.seed;
  if (options.seed) return options.seed;
  if (recording) return std::random_device{}();
  return std::nullopt;
}

// What the command line asks of the assists; a replay plays at the speed it
// was made at (full speed when its file names none) unless --speed says otherwise.
AssistChoice AssistsChosen(const CommandLine& options, const InputScript& replay) {
  AssistChoice chosen;
  chosen.speed = options.speed;
  if (!chosen.speed && !options.replay.empty()) {
    chosen.speed = replay.assists ? replay.assists->speed : Assists{}.speed;
  }
  if (options.hold_to_mash) chosen.hold_to_mash = true;
  if (options.one_press_for_two) chosen.one_press_for_two = true;
  return chosen;
}

KitOptions KitOptionsFor(const CommandLine& options, const AppEnvironment& environment,
                         const fs::path& data, const InputScript& replay, bool keeps_best_run) {
  KitOptions kit_options;
  kit_options.asset_root = Utf8FromPath(data);
  kit_options.headless = options.headless;
  kit_options.mute = options.mute;
  kit_options.fullscreen = options.fullscreen;
  kit_options.scale = options.scale;
  kit_options.seed = PlaySeed(options, replay, keeps_best_run || !options.record.empty());
  if (!options.headless) kit_options.settings_folder = environment.settings_folder;
  kit_options.prepared_characters = TimeDisplayCharacters;
  kit_options.stop_requested = [] { return StopSignals::Caught() != 0; };
  kit_options.assists = AssistsChosen(options, replay);
  return kit_options;
}

// The sources a play can take its input from; the command line picks one.
// The player's devices always come through the assists the kit has in force.
struct Inputs {
  Inputs(Kit& kit, const GameState& game, const Assists& chosen)
      : in_force(chosen), devices(kit), assisted_devices(devices, game, in_force) {}

  Assists in_force;  // as the kit last told them
  // A replay already holds what its assists did: only those that the command
  // line names work on it again.
  Assists on_replay;
  DevicesInput devices;
  AssistInput assisted_devices;
  std::optional<ReplayInput> replay;
  std::optional<AssistInput> assisted_replay;
  std::optional<AutoplayInput> autoplay;
  // The assists that shape the chosen source's input, which its recording names.
  const Assists* shaping = &in_force;
};

InputSource& ChooseInput(const CommandLine& options, const InputScript& replay,
                         const GameState& game, Inputs& inputs, std::ostream& errors) {
  if (!options.replay.empty()) {
    inputs.on_replay.hold_to_mash = options.hold_to_mash;
    inputs.on_replay.one_press_for_two = options.one_press_for_two;
    inputs.shaping = &inputs.on_replay;
    // In a window the player's devices take over where the file ends.
    InputSource& file = options.headless
                            ? inputs.replay.emplace(replay.spans)
                            : inputs.replay.emplace(replay.spans, inputs.assisted_devices, errors);
    if (!inputs.on_replay.Any()) return file;
    return inputs.assisted_replay.emplace(file, game, inputs.on_replay);
  }
  if (options.autoplay) {
    inputs.shaping = &inputs.on_replay;  // none: the built-in player needs no help
    // Headless and without a frame limit, one play-through is the whole play.
    return inputs.autoplay.emplace(game, options.headless && !options.frames);
  }
  return inputs.assisted_devices;
}

// What a recording of the play names: the speed in force and the assists
// that shape its input.
Assists Recorded(const Inputs& inputs) {
  Assists recorded = *inputs.shaping;
  recorded.speed = inputs.in_force.speed;
  return recorded;
}

// The observers of one play, each heard in the order it was added.
class Observers {
 public:
  template <typename Observer, typename... Args>
  Observer& Add(Args&&... args) {
    auto observer = std::make_unique<Observer>(std::forward<Args>(args)...);
    Observer& added = *observer;
    list_.push_back(&added);
    owned_.push_back(std::move(observer));
    return added;
  }

  const std::vector<FrameObserver*>& list() const { return list_; }

 private:
  std::vector<std::unique_ptr<FrameObserver>> owned_;
  std::vector<FrameObserver*> list_;
};

// The recording --record asks for, written once the play is over.
struct Recording {
  std::ofstream file;
  FileRecorder* recorder = nullptr;
};

// False, after saying why, when the recording cannot be written whole.
bool FinishRecording(Recording& recording, const std::string& path, std::ostream& errors) {
  recording.recorder->Finish();
  recording.file.close();
  if (recording.file) return true;
  errors << "ostravik: cannot write the recording " << path << '\n';
  return false;
}

// Everything after the checks of the command line: the kit, the play's
// input and its observers, and the game.
int Play(const CommandLine& options, const AppEnvironment& environment, const fs::path& data,
         const InputScript& replay, const KitFactory& make_kit, std::ostream& out,
         std::ostream& errors) {
  const bool keeps_best_run = KeepsBestRun(options, environment);
  KitOptions kit_options = KitOptionsFor(options, environment, data, replay, keeps_best_run);
  Recording recording;
  if (!options.record.empty() && !OpenRecording(options.record, recording.file, errors)) {
    return ExitUsage;
  }
  const StopSignals stop_signals;
  const auto game = std::make_unique<Game>();
  // The kit tells the assists in force from KitInit on, while `inputs` lives.
  std::optional<Inputs> inputs;
  kit_options.assists_changed = [&inputs](const Assists& assists) {
    if (inputs) inputs->in_force = assists;
  };
  const std::unique_ptr<Kit> kit = make_kit(kit_options);
  inputs.emplace(*kit, game->state(), kit_options.assists.Over({}));
  InputSource& input = ChooseInput(options, replay, game->state(), *inputs, errors);

  // The timedemo first, so that the others' work is timed with the frame after.
  const auto started = std::chrono::steady_clock::now();
  std::optional<Timedemo> timedemo;
  Observers observers;
  if (options.timedemo) observers.Add<TimedemoObserver>(timedemo.emplace(started), *kit);
  if (options.trace) observers.Add<Tracer>(out);
  if (recording.file.is_open()) {
    recording.recorder = &observers.Add<FileRecorder>(recording.file, kit_options.seed,
                                                      [&inputs] { return Recorded(*inputs); });
  }
  if (!options.replay.empty()) observers.Add<CheckVerifier>(replay.checks, errors);
  BestRunWatch* watch = nullptr;
  if (keeps_best_run) {
    const fs::path& file = *environment.best_run_file;
    const auto& keeper = observers.Add<BestRunKeeper>(*kit_options.seed, file, out, errors,
                                                      [&inputs] { return Recorded(*inputs); });
    auto& overlay = observers.Add<BestRunOverlay>(*kit, file, keeper);
    watch =
        &observers.Add<BestRunWatch>(*kit, game->loop(), file, *kit_options.seed, overlay, errors);
  }
  const AutoplaySummary* summary =
      options.autoplay && options.headless ? &observers.Add<AutoplaySummary>() : nullptr;

  PlayOptions play;
  play.frame_limit = options.frames;
  // Headless, nothing but the file gives input: the play ends with it.
  if (!play.frame_limit && options.headless && !options.replay.empty()) {
    play.frame_limit = replay.FrameCount();
  }
  play.screenshot = options.screenshot;
  play.stop_signal = StopSignals::Caught;
  int result = watch != nullptr
                   ? PlayGameWatchingBestRun(*kit, game->loop(), input, observers.list(), *watch,
                                             play, errors)
                   : PlayGame(*kit, game->loop(), input, observers.list(), play, errors);
  if (timedemo) timedemo->Print(out);
  if (summary != nullptr) {
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
    PrintAutoplaySummary(*summary, seconds.count(), out);
  }
  out.flush();
  if (recording.recorder && !FinishRecording(recording, options.record, errors) &&
      result == ExitClosed) {
    result = ExitFailed;
  }
  return result;
}

}  // namespace

int AppMain(const std::vector<std::string>& args, const AppEnvironment& environment,
            const KitFactory& make_kit, std::ostream& out, std::ostream& errors) {
  const CommandLineParse parse = ParseCommandLine(args);
  if (!parse.error.empty()) {
    errors << "ostravik: " << parse.error << '\n';
    return ExitUsage;
  }
  const CommandLine& options = parse.options;
  if (options.help) {
    out << HelpText(environment.keyboard_help);
    return ExitClosed;
  }
  if (options.version) {
    out << "ostravik " << environment.version << '\n';
    return ExitClosed;
  }

  const fs::path data =
      options.data ? PathFromUtf8(*options.data) : DefaultDataFolder(environment.data_places);
  if (!IsFolder(data)) {
    errors << "ostravik: the asset folder " << Utf8FromPath(data) << " does not exist\n";
    return ExitUsage;
  }
  if (!options.screenshot.empty()) {
    if (const std::string why = WhyNotWritable(options.screenshot); !why.empty()) {
      errors << "ostravik: cannot write the screenshot " << options.screenshot << " (" << why
             << ")\n";
      return ExitUsage;
    }
  }
  InputScript replay;
  if (!options.replay.empty()) {
    const std::optional<std::string> file = ReplayFile(options, environment, errors);
    if (!file || !ReadReplay(*file, replay, errors)) return ExitUsage;
  }
  return Play(options, environment, data, replay, make_kit, out, errors);
}

}  // namespace ostravik
