// The options of the ostravik command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostravik {

struct CommandLine {
  std::optional<std::string> data;  // the asset folder, when given
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<uint32_t> seed;
  std::string record;
  std::string replay;
  bool trace = false;
  std::string screenshot;
  int scale = 0;  // 0: fit the window
  bool fullscreen = false;
  bool mute = false;
  bool help = false;
  bool version = false;
  bool autoplay = false;
  bool timedemo = false;
};

struct CommandLineParse {
  CommandLine options;
  std::string error;  // one line naming the bad option or value, else empty
};

// One option as --help, the README and the manual page show it.
struct OptionInfo {
  std::string_view name;   // "--data"
  std::string_view value;  // what follows it ("DIR"), empty for a switch
  std::string help;        // --help's lines for it, without their indent
};

// Every option, in --help's order; the parser reads the same table.
std::vector<OptionInfo> CommandLineOptions();

// The arguments after the program's name.
CommandLineParse ParseCommandLine(const std::vector<std::string>& args);

// --help's text; keyboard_help lists the keys that stand in for the controller.
std::string HelpText(const std::string& keyboard_help);

}  // namespace ostravik
