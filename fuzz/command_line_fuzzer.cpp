// Any arguments (the input split at NUL bytes): refused, or read into options
// within their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ostravik;
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\0') {
      args.emplace_back();
    } else {
      args.back().push_back(static_cast<char>(data[i]));
    }
  }
  const CommandLineParse parse = ParseCommandLine(args);
  if (!parse.error.empty()) return 0;
  const CommandLine& o = parse.options;
  if (o.scale < 0 || o.scale > 16 || (o.frames && *o.frames < 1)) std::abort();
  if (o.autoplay && !o.replay.empty()) std::abort();
  return 0;
}
