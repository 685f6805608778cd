// Any text as a replay file: refused with a line number, or read into spans and
// check points that keep the file's own rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frame/app/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ostravik;
  const InputParse parse = ParseInput(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parse.error.empty()) {
    if (parse.error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  for (const InputSpan& span : parse.script.spans) {
    const FrameInput& in = span.input;
    if (span.count < 1 || in.hat < -1 || in.hat > 35999 || in.stick_x < -1000 ||
        in.stick_x > 1000 || in.stick_y < -1000 || in.stick_y > 1000 || in.keys > 0xF) {
      std::abort();
    }
  }
  for (size_t i = 1; i < parse.script.checks.size(); ++i) {
    if (parse.script.checks[i].frame <= parse.script.checks[i - 1].frame) std::abort();
  }
  return 0;
}
