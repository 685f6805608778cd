#include <windows.h>

#include <atomic>
#include <csignal>

#include "platform/os/stop_signals.h"

namespace ostravik {
namespace {

// Windows has no SIGHUP; closing the console window asks as SIGTERM does.
// Ctrl+C and Ctrl+Break in the console arrive as SIGINT.

// A handler has nowhere else to write: it may run on any thread (the console's
// on a thread of its own) and touches nothing but a lock-free atomic.
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free);

using Handler = void (*)(int);
Handler previous_interrupt = SIG_DFL;
Handler previous_terminate = SIG_DFL;

// True when this is the first stop asked for; a second of the same kind acts
// as if the game had no handler.
bool Note(int signal) {
  int none = 0;
  return caught.compare_exchange_strong(none, signal) || caught.load() != signal;
}

// The C library puts back the default handler before it calls this one, so a
// second raise() of the kind ends the process.
void NoteSignal(int signal) { Note(signal); }

BOOL WINAPI NoteConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      // FALSE hands a second one to the system, which ends the process.
      return Note(SIGINT) ? TRUE : FALSE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      Note(SIGTERM);
      // The system ends the process as soon as this returns: wait here while
      // the frame loop stops and writes what it must; the process exits first.
      Sleep(INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

StopSignals::StopSignals() {
  caught = 0;
  previous_interrupt = std::signal(SIGINT, NoteSignal);
  previous_terminate = std::signal(SIGTERM, NoteSignal);
  SetConsoleCtrlHandler(NoteConsoleEvent, TRUE);
}

StopSignals::~StopSignals() {
  SetConsoleCtrlHandler(NoteConsoleEvent, FALSE);
  std::signal(SIGINT, previous_interrupt == SIG_ERR ? SIG_DFL : previous_interrupt);
  std::signal(SIGTERM, previous_terminate == SIG_ERR ? SIG_DFL : previous_terminate);
}

int StopSignals::Caught() { return caught.load(); }

}  // namespace ostravik
