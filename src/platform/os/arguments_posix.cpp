#include "platform/os/arguments.h"

namespace ostravik {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace ostravik
