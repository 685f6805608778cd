#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/os/console.h"

namespace ostravik {
namespace {

bool IsOpen(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// Puts back a standard handle the game was given, should attaching have
// replaced it.
void Keep(DWORD which, HANDLE given) {
  if (IsOpen(given)) SetStdHandle(which, given);
}

}  // namespace

void ConnectConsole() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
  // Attached to the console it was started from, the game hears that
  // console's Ctrl+C and its closing even when its output goes to a file, as
  // a program of the console would. Output the player sent elsewhere stays
  // there; only what has nowhere to go is printed to the console.
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    Keep(STD_INPUT_HANDLE, input);
    Keep(STD_OUTPUT_HANDLE, output);
    Keep(STD_ERROR_HANDLE, errors);
    if (!IsOpen(output)) std::freopen("CONOUT$", "w", stdout);
    if (!IsOpen(errors)) std::freopen("CONOUT$", "w", stderr);
  }
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace ostravik
