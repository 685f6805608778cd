/*
 * Turns command-line arguments into one run of the game and an exit code. RunApp settles whatever
 * can end the run early: a parse error, help, version, a missing asset folder or an unreadable
 * replay. Play then builds the kit, wraps it in the kits the options ask for and runs the game
 * through the outermost one. A single seed, settled before the kit exists, goes both to the kit
 * and to the recording's writer. Complaints go to errors, while the trace, help and summaries go
 * to out.
 */
#include "frame/app.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "frame/autoplay/autoplay_kit.h"
#include "frame/command_line.h"
#include "frame/frame_loop.h"
#include "frame/game.h"
#include "frame/input_kits.h"
#include "frame/run_game.h"

namespace ostravik {

namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  // An empty file gives an empty string, not nullopt: inserting no characters sets the fail bit on
  // text, while only file is tested below.
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return text.str();
}

// False, after saying why, when the file cannot be read or is malformed.
bool ReadReplay(const std::string& path, InputScript& script, std::ostream& errors) {
  const std::optional<std::string> text = ReadFile(path);
  if (!text) {
    errors << "ostravik: cannot read " << path << '\n';
    return false;
  }
  InputParse input = ParseInput(*text);
  if (!input.error.empty()) {
    errors << "ostravik: " << path << ": " << input.error << '\n';
    return false;
  }
  // Assigned only after a clean parse, so the caller's script stays as it was whenever this
  // returns false.
  script = std::move(input.script);
  return true;
}

// A recording needs a seed to play back the same, so one is drawn when the
// command line gives none.
std::optional<uint32_t> RunSeed(const CommandLine& options, const InputScript& replay) {
  // The replay's own seed wins over the command line's: a file with seed 7 run with seed 9 plays
  // with 7.
  if (replay.seed) return replay.seed;
  if (options.seed) return options.seed;
  if (!options.record.empty()) return std::random_device{}();
  return std::nullopt;
}

KitOptions KitOptionsFor(const CommandLine& options, const AppEnvironment& environment,
                         const fs::path& data, const InputScript& replay) {
  KitOptions kit_options;
  kit_options.asset_root = data.string();
  kit_options.headless = options.headless;
  kit_options.mute = options.mute;
  kit_options.fullscreen = options.fullscreen;
  kit_options.scale = options.scale;
  kit_options.seed = RunSeed(options, replay);
  if (!options.headless) kit_options.settings_folder = environment.settings_folder;
  kit_options.prepared_characters = kTimeDisplayCharacters;
  return kit_options;
}

// Everything after the checks of the command line: the kit, the kits that
// replay or record the input around it, and the game.
int Play(const CommandLine& options, const AppEnvironment& environment, const fs::path& data,
         const InputScript& replay, const KitFactory& make_kit, std::ostream& out,
         std::ostream& errors) {
  // Built once and kept, because RunSeed may draw a random seed: a second call could give the
  // recording a different seed from the kit's.
  const KitOptions kit_options = KitOptionsFor(options, environment, data, replay);
  std::ofstream record_file;
  if (!options.record.empty()) {
    // Opened before the kit is made, so an unwritable path ends the run early. Opening empties an
    // existing file.
    record_file.open(options.record, std::ios::binary | std::ios::trunc);
    if (!record_file) {
      errors << "ostravik: cannot write " << options.record << '\n';
      return ExitUsage;
    }
  }
  const std::unique_ptr<Kit> devices = make_kit(kit_options);
  const auto game = std::make_unique<Game>();
  // Points at the outermost kit so far. Each wrapper below takes the previous one, so the
  // recorder, added last, surrounds the replay and the built-in player. The wrappers are declared
  // after devices and game and so are destroyed before them, which matters because they refer to
  // them.
  Kit* kit = devices.get();
  std::optional<ReplayKit> replay_kit;
  if (!options.replay.empty()) kit = &replay_kit.emplace(*kit, replay.runs);
  std::optional<AutoplayKit> autoplay_kit;
  if (options.autoplay) {
    // Headless and without a frame limit, one play-through is the whole run.
    const bool one_pass = options.headless && !options.frames;
    kit = &autoplay_kit.emplace(*kit, game->state(), one_pass);
  }
  std::optional<InputWriter> writer;
  std::optional<RecorderKit> recorder_kit;
  if (record_file.is_open()) {
    writer.emplace(record_file, kit_options.seed);
    kit = &recorder_kit.emplace(*kit, *writer);
  }

  RunOptions run;
  run.frame_limit = options.frames;
  run.trace = options.trace ? &out : nullptr;
  run.recorder = writer ? &*writer : nullptr;
  run.checks = replay.checks;
  run.screenshot = options.screenshot;
  const auto started = std::chrono::steady_clock::now();
  std::optional<Timedemo> timedemo;
  if (options.timedemo) run.timedemo = &timedemo.emplace(started);
  int result = RunGame(*kit, game->loop(), run, errors);
  if (timedemo) timedemo->Print(out);
  if (autoplay_kit && options.headless) {
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
    PrintAutoplaySummary(*autoplay_kit, seconds.count(), out);
  }
  out.flush();
  if (writer) {
    writer->Finish();
    // Closing flushes what is still buffered, so a late write failure shows in the stream state
    // tested next.
    record_file.close();
    if (!record_file) {
      errors << "ostravik: cannot write " << options.record << '\n';
      // Only a normal close turns into a failure; any other result from RunGame is kept.
      if (result == ExitClosed) result = ExitFailed;
    }
  }
  return result;
}

}  // namespace

int RunApp(const std::vector<std::string>& args, const AppEnvironment& environment,
           const KitFactory& make_kit, std::ostream& out, std::ostream& errors) {
  const CommandLineParse parse = ParseCommandLine(args);
  if (!parse.error.empty()) {
    errors << "ostravik: " << parse.error << '\n';
    return ExitUsage;
  }
  const CommandLine& options = parse.options;
  // Help and version are answered before the asset folder is looked for, so both work without one.
  if (options.help) {
    out << HelpText(environment.keyboard_help);
    return ExitClosed;
  }
  if (options.version) {
    out << "ostravik " << environment.version << '\n';
    return ExitClosed;
  }

  const fs::path data = options.data ? fs::path(*options.data)
                                     : DefaultDataFolder(environment.data_places);
  if (!IsFolder(data)) {
    errors << "ostravik: the asset folder " << data.string() << " does not exist\n";
    return ExitUsage;
  }
  InputScript replay;
  // The replay is read whole before Play opens the recording, which would empty the file if both
  // options named the same path.
  if (!options.replay.empty() && !ReadReplay(options.replay, replay, errors)) return ExitUsage;
  return Play(options, environment, data, replay, make_kit, out, errors);
}

}  // namespace ostravik
