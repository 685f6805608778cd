/*
 * Has Windows split the wide command line and converts each argument to UTF-8, falling back to
 * main's argv when the split fails.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/os/arguments.h"
#include "platform/os/windows_text.h"

namespace ostravik {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  // One block holds the pointers and their strings, so it is freed once, after the copying.
  LocalFree(wide);
  return arguments;
}

}  // namespace ostravik
