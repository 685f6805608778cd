// The options of the ostravik command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/app/option_table.h"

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
  std::optional<int> speed;  // per cent, one of GameSpeeds
  bool hold_to_mash = false;
  bool one_press_for_two = false;
};

struct CommandLineParse {
  CommandLine options;
  std::string error;  // one line naming the bad option or value, else empty
};

// The arguments after the program's name, read against OptionTable().
CommandLineParse ParseCommandLine(const std::vector<std::string>& args);

// --help's text; keyboard_help lists the keys that stand in for the controller.
std::string HelpText(const std::string& keyboard_help);

}  // namespace ostravik
