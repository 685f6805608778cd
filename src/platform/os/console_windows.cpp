#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/os/console.h"

namespace ostravik {
namespace {

bool HasHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void ConnectConsole() {
  const bool has_output = HasHandle(STD_OUTPUT_HANDLE);
  const bool has_errors = HasHandle(STD_ERROR_HANDLE);
  if ((!has_output || !has_errors) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (!has_output) std::freopen("CONOUT$", "w", stdout);
    if (!has_errors) std::freopen("CONOUT$", "w", stderr);
  }
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace ostravik
