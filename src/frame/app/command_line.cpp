/*
 * Turns the program's arguments into a CommandLine, stopping at the first one refused.
 * ParseCommandLine calls ReadOption until the arguments run out; that looks the name up with Find,
 * takes a value if OptionTable says the option has one, and hands it to the function that Takes
 * pairs with the name. These functions write into the options and answer an empty string or the
 * tail of a message, which ReadOption puts after the option's name.
 */
#include "frame/app/command_line.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "platform/kit_options.h"
#include "platform/whole_number.h"

namespace ostravik {

namespace {

// What an option does with its value (or, for a switch, with nothing): the
// text after the option's name in the message when the value is refused, or
// empty when it is taken.
using Take = std::string (*)(const std::string& value, CommandLine& options);

// What the parser does with each option the table lists.
struct OptionTake {
  std::string_view name;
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
  // A refused value leaves `out` empty, so the optional doubles as the result of the check.
  out = WholeNumber<T>(value, low, high);
  return out ? "" : "wants " + want + ", not '" + value + "'";
}

std::string ScaleRange() { return "1 to " + std::to_string(MaxScale); }

std::string Speed(const std::string& value, CommandLine& options) {
  // A number such as 85 passes this range but is not one of the speeds the message lists; the
  // reset keeps a refused speed out of the options.
  options.speed = WholeNumber<int>(value, 1, 100);
  if (options.speed && IsGameSpeed(*options.speed)) return "";
  options.speed.reset();
  return "wants 100, 90, 80, 70, 60 or 50 (per cent), not '" + value + "'";
}

// The size must match the entries: too many do not compile, and too few would leave slots with an
// empty name and a null `take`.
constexpr std::array<OptionTake, 18> Takes = {{
    {"--data", [](const std::string& v, CommandLine& o) { return Text(v, o.data.emplace()); }},
    {"--headless", Switch<&CommandLine::headless>},
    {"--frames",
     [](const std::string& v, CommandLine& o) {
       return Store(v, o.frames, int64_t{1}, INT64_MAX, "frames from 1");
     }},
    {"--seed",
     [](const std::string& v, CommandLine& o) {
       return Store(v, o.seed, uint32_t{0}, UINT32_MAX, "0 to 4294967295");
     }},
    {"--record", Path<&CommandLine::record>},
    {"--replay", Path<&CommandLine::replay>},
    {"--autoplay", Switch<&CommandLine::autoplay>},
    {"--trace", Switch<&CommandLine::trace>},
    {"--timedemo", Switch<&CommandLine::timedemo>},
    {"--screenshot", Path<&CommandLine::screenshot>},
    {"--scale",
     [](const std::string& v, CommandLine& o) {
       // CommandLine keeps the scale as a plain int where 0 means fit the window, so the value is
       // read into a local first and a refused one leaves the field as it was.
       std::optional<int> scale;
       const std::string error = Store(v, scale, 1, MaxScale, ScaleRange());
       if (scale) o.scale = *scale;
       return error;
     }},
    {"--fullscreen", Switch<&CommandLine::fullscreen>},
    {"--mute", Switch<&CommandLine::mute>},
    {"--speed", Speed},
    {"--hold-to-mash", Switch<&CommandLine::hold_to_mash>},
    {"--one-press-for-two", Switch<&CommandLine::one_press_for_two>},
    {"--help", Switch<&CommandLine::help>},
    {"--version", Switch<&CommandLine::version>},
}};

// An option the table lists and the parser takes, else nothing.
std::optional<std::pair<OptionInfo, Take>> Find(const std::string& name) {
  const std::span<const OptionInfo> table = OptionTable();
  // The page's standard library has no std::ranges::find.
  const auto listed = std::find_if(table.begin(), table.end(), [&name](const OptionInfo& option) {
    return option.name == name;
  });
  const auto taken = std::find_if(Takes.begin(), Takes.end(), [&name](const OptionTake& option) {
    return option.name == name;
  });
  // A name needs both a row in OptionTable and an entry in Takes; with only one of them it is
  // reported as unknown.
  if (listed == table.end() || taken == Takes.end()) return std::nullopt;
  return std::pair{*listed, taken->take};
}

// One option and, when it takes one, its value; the message when either is refused.
std::string ReadOption(const std::vector<std::string>& args, size_t& next, CommandLine& options) {
  const std::string& name = args[next++];
  const auto option = Find(name);
  if (!option) return "unknown option " + name + " (see --help)";
  const auto& [info, take] = *option;
  if (info.value.empty()) return take("", options);
  if (next == args.size()) return name + " needs a value (see --help)";
  // The next argument is the value whatever it looks like: in "--record --mute" the file name
  // becomes "--mute" and the mute switch stays off.
  const std::string error = take(args[next++], options);
  return error.empty() ? "" : name + " " + error;
}

}  // namespace

CommandLineParse ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineParse parse;
  size_t next = 0;
  while (next < args.size() && parse.error.empty()) {
    parse.error = ReadOption(args, next, parse.options);
  }
  // Checked after the loop, so that the two clash in whichever order they were given.
  if (parse.error.empty() && parse.options.autoplay && !parse.options.replay.empty()) {
    parse.error = "--autoplay and --replay both give the input; choose one";
  }
  return parse;
}

std::string HelpText(const std::string& keyboard_help) {
  return std::string(HelpBody()) + keyboard_help;
}

}  // namespace ostravik
