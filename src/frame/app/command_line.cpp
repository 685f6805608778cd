#include "frame/app/command_line.h"

#include <algorithm>
#include <cstdint>

#include "platform/kit_options.h"
#include "platform/whole_number.h"

namespace ostravik {

namespace {

// What an option does with its value (or, for a switch, with nothing): the
// text after the option's name in the message when the value is refused, or
// empty when it is taken.
using Take = std::string (*)(const std::string& value, CommandLine& options);

struct Option {
  OptionInfo info;
  Take take;
};

std::string Text(const std::string& value, std::string& out) {
  out = value;
  return value.empty() ? "needs a value (see --help)" : "";
}

template <std::string CommandLine::*Field>
std::string Path(const std::string& value, CommandLine& options) {
  return Text(value, options.*Field);
}

template <bool CommandLine::*Flag>
std::string Switch(const std::string&, CommandLine& options) {
  options.*Flag = true;
  return "";
}

template <typename T>
std::string Store(const std::string& value, std::optional<T>& out, T low, T high,
                  const std::string& want) {
  out = WholeNumber<T>(value, low, high);
  return out ? "" : "wants " + want + ", not '" + value + "'";
}

std::string ScaleRange() { return "1 to " + std::to_string(MaxScale); }

const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {{"--data", "DIR",
        "asset folder holding gra/ and sound/ (default: $OSTRAVIK_DATA,\n"
        "else the current folder if it has gra/, else the asset pack\n"
        "of the build or of the installation)"},
       [](const std::string& v, CommandLine& o) { return Text(v, o.data.emplace()); }},
      {{"--headless", "", "no window and no sound device"}, Switch<&CommandLine::headless>},
      {{"--frames", "N",
        "stop after N frames (with --replay, input past the file's\n"
        "end is none)"},
       [](const std::string& v, CommandLine& o) {
         return Store(v, o.frames, int64_t{1}, INT64_MAX, "frames from 1");
       }},
      {{"--seed", "N",
        "reproducible run: the kit's random numbers are seeded with N\n"
        "and the millisecond tick count reads N"},
       [](const std::string& v, CommandLine& o) {
         return Store(v, o.seed, uint32_t{0}, UINT32_MAX, "0 to 4294967295");
       }},
      {{"--record", "FILE", "write this run's input to FILE"}, Path<&CommandLine::record>},
      {{"--replay", "FILE",
        "take the input (and the seed, if the file has one; it wins\n"
        "over --seed) from FILE instead of the devices; headless,\n"
        "the run ends with the file's last frame; in a window, the\n"
        "controller and keyboard take over there; 'best' plays the\n"
        "best run kept in $XDG_DATA_HOME/ostravik/best-run.txt"},
       Path<&CommandLine::replay>},
      {{"--autoplay", "",
        "the built-in player plays the game; headless, it plays the\n"
        "chain once, stops back at the title and prints a summary"},
       Switch<&CommandLine::autoplay>},
      {{"--trace", "", "print each scene change as 'FRAME SCENE TIME_LEFT'"},
       Switch<&CommandLine::trace>},
      {{"--timedemo", "",
        "time every frame; at the end print the frames per second,\n"
        "the slowest frame, the time per scene and the start-up"},
       Switch<&CommandLine::timedemo>},
      {{"--screenshot", "FILE",
        "save the last frame as PNG (refused before the start when\n"
        "FILE cannot be written)"},
       Path<&CommandLine::screenshot>},
      {{"--scale", "N", "enlarge the picture by the whole factor N (" + ScaleRange() + ")"},
       [](const std::string& v, CommandLine& o) {
         std::optional<int> scale;
         const std::string error = Store(v, scale, 1, MaxScale, ScaleRange());
         if (scale) o.scale = *scale;
         return error;
       }},
      {{"--fullscreen", "", "start in fullscreen"}, Switch<&CommandLine::fullscreen>},
      {{"--mute", "", "no sound"}, Switch<&CommandLine::mute>},
      {{"--help", "", "show this text"}, Switch<&CommandLine::help>},
      {{"--version", "", "show the version"}, Switch<&CommandLine::version>},
  };
  return options;
}

const Option* Find(const std::string& name) {
  for (const Option& option : Options()) {
    if (option.info.name == name) return &option;
  }
  return nullptr;
}

// One option and, when it takes one, its value; the message when either is refused.
std::string ReadOption(const std::vector<std::string>& args, size_t& next, CommandLine& options) {
  const std::string& name = args[next++];
  const Option* option = Find(name);
  if (option == nullptr) return "unknown option " + name + " (see --help)";
  if (option->info.value.empty()) return option->take("", options);
  if (next == args.size()) return name + " needs a value (see --help)";
  const std::string error = option->take(args[next++], options);
  return error.empty() ? "" : name + " " + error;
}

// "  --data DIR          asset folder ...", later lines under the first.
std::string HelpLines(const OptionInfo& option) {
  constexpr size_t Column = 20;
  std::string head(option.name);
  if (!option.value.empty()) head += " " + std::string(option.value);
  head.resize(std::max(Column, head.size() + 1), ' ');
  std::string lines = "  " + head;
  for (const char c : option.help)
    lines += c == '\n' ? "\n  " + std::string(Column, ' ') : std::string(1, c);
  return lines + "\n";
}

}  // namespace

std::vector<OptionInfo> CommandLineOptions() {
  std::vector<OptionInfo> infos;
  for (const Option& option : Options()) infos.push_back(option.info);
  return infos;
}

CommandLineParse ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineParse parse;
  size_t next = 0;
  while (next < args.size() && parse.error.empty()) {
    parse.error = ReadOption(args, next, parse.options);
  }
  if (parse.error.empty() && parse.options.autoplay && !parse.options.replay.empty()) {
    parse.error = "--autoplay and --replay both give the input; choose one";
  }
  return parse;
}

std::string HelpText(const std::string& keyboard_help) {
  std::string text = "Usage: ostravik [options]\n\nOptions:\n";
  for (const Option& option : Options()) text += HelpLines(option.info);
  return text + R"(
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
