#include "frame/app/command_line.h"

#include <charconv>
#include <cstdint>

namespace ostravik {

namespace {

constexpr int MaxScale = 16;

template <typename T>
std::optional<T> Number(const std::string& text, T low, T high) {
  T value{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Walks the arguments; every option that takes a value reads it from here.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  CommandLineParse Parse() {
    while (next_ < args_.size() && parse_.error.empty()) Option(args_[next_++]);
    return parse_;
  }

 private:
  void Option(const std::string& name) {
    CommandLine& o = parse_.options;
    if (name == "--headless")
      o.headless = true;
    else if (name == "--trace")
      o.trace = true;
    else if (name == "--fullscreen")
      o.fullscreen = true;
    else if (name == "--mute")
      o.mute = true;
    else if (name == "--help")
      o.help = true;
    else if (name == "--version")
      o.version = true;
    else if (name == "--autoplay")
      o.autoplay = true;
    else if (name == "--timedemo")
      o.timedemo = true;
    else if (name == "--data")
      Text(name, o.data.emplace());
    else if (name == "--record")
      Text(name, o.record);
    else if (name == "--replay")
      Text(name, o.replay);
    else if (name == "--screenshot")
      Text(name, o.screenshot);
    else if (name == "--frames")
      Store(name, o.frames, int64_t{1}, INT64_MAX, "frames from 1");
    else if (name == "--seed")
      Store(name, o.seed, uint32_t{0}, UINT32_MAX, "0 to 4294967295");
    else if (name == "--scale")
      StoreScale(name);
    else
      parse_.error = "unknown option " + name + " (see --help)";
  }

  const std::string* Value(const std::string& name) {
    if (next_ == args_.size()) {
      parse_.error = name + " needs a value (see --help)";
      return nullptr;
    }
    return &args_[next_++];
  }

  void Text(const std::string& name, std::string& out) {
    const std::string* value = Value(name);
    if (value == nullptr) return;
    if (value->empty()) parse_.error = name + " needs a value (see --help)";
    out = *value;
  }

  template <typename T>
  void Store(const std::string& name, std::optional<T>& out, T low, T high, const char* want) {
    const std::string* value = Value(name);
    if (value == nullptr) return;
    out = Number<T>(*value, low, high);
    if (!out) parse_.error = name + " wants " + want + ", not '" + *value + "'";
  }

  void StoreScale(const std::string& name) {
    std::optional<int> scale;
    Store(name, scale, 1, MaxScale, "1 to 16");
    if (scale) parse_.options.scale = *scale;
  }

  const std::vector<std::string>& args_;
  size_t next_ = 0;
  CommandLineParse parse_;
};

}  // namespace

CommandLineParse ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineParse parse = Parser(args).Parse();
  if (parse.error.empty() && parse.options.autoplay && !parse.options.replay.empty()) {
    parse.error = "--autoplay and --replay both give the input; choose one";
  }
  return parse;
}

std::string HelpText(const std::string& keyboard_help) {
  return R"(Usage: ostravik [options]

Options:
  --data DIR          asset folder holding gra/ and sound/ (default: $OSTRAVIK_DATA,
                      else the current folder if it has gra/, else the asset pack
                      of the build or of the installation)
  --headless          no window and no sound device
  --frames N          stop after N frames (with --replay, input past the file's
                      end is none)
  --seed N            reproducible run: the kit's random numbers are seeded with N
                      and the millisecond tick count reads N
  --record FILE       write this run's input to FILE
  --replay FILE       take the input (and the seed, if the file has one; it wins
                      over --seed) from FILE instead of the devices; headless,
                      the run ends with the file's last frame; in a window, the
                      controller and keyboard take over there; 'best' plays the
                      best run kept in $XDG_DATA_HOME/ostravik/best-run.txt
  --autoplay          the built-in player plays the game; headless, it plays the
                      chain once, stops back at the title and prints a summary
  --trace             print each scene change as 'FRAME SCENE TIME_LEFT'
  --timedemo          time every frame; at the end print the frames per second,
                      the slowest frame, the time per scene and the start-up
  --screenshot FILE   save the last frame as PNG (refused before the start when
                      FILE cannot be written)
  --scale N           enlarge the picture by the whole factor N (1 to 16)
  --fullscreen        start in fullscreen
  --mute              no sound
  --help              show this text
  --version           show the version

Exit status: 0 after the window is closed or the frames have run, 1 when a
replay's check point differs from the game (the message names the frame) or an
output file cannot be written, 2 for a bad option, value or input file, 255
when the game cannot start (for instance without a display and --headless),
and 128 + N when signal N stopped the run (130 for Ctrl+C, 143 for SIGTERM,
129 for SIGHUP): the recording and the screenshot are written first.

Controller:
  button 4 (Y)                  leave the title
  button 1 (A)                  hammer to run
  buttons 5 to 8 (shoulders and triggers) and the D-pad
                                enter the swimming commands
  button 3 (X), button 4 (Y)    battle: start and attack, jump
  left stick                    battle: walk; event: stroke by circling
  buttons 1 to 4                event: praise
  buttons 11 and 12 (stick presses) held together
                                event: push

)" + keyboard_help;
}

}  // namespace ostravik
