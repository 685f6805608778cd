// The program's command line as UTF-8 strings, its name left out.
#pragma once

#include <string>
#include <vector>

namespace ostravik {

// On Windows, main's argv is in the ANSI code page; the arguments are read
// again from the wide command line instead.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace ostravik
