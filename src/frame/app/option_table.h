// The options of the ostravik command and --help's text, made at build time
// from docs/facts (options.tsv, play.tsv, exit_status.tsv) for the system
// the program is built for.
#pragma once

#include <span>
#include <string_view>

namespace ostravik {

struct OptionInfo {
  std::string_view name;   // "--data"
  std::string_view value;  // what follows it ("DIR"), empty for a switch
};

// Every option, in --help's order.
std::span<const OptionInfo> OptionTable();

// --help up to the keyboard's lines, which the kit gives.
std::string_view HelpBody();

}  // namespace ostravik
