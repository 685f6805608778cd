#include <signal.h>

#include <atomic>
#include <iterator>

#include "platform/os/stop_signals.h"

namespace ostravik {
namespace {

constexpr int StopSignalNumbers[] = {SIGINT, SIGTERM, SIGHUP};

// A handler has nowhere else to write: it runs between any two instructions,
// on any thread, and may touch nothing but a lock-free atomic.
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free);

// The handlers in force before ours; one StopSignals lives at a time.
struct sigaction previous[std::size(StopSignalNumbers)];

void Note(int signal) {
  int none = 0;
  caught.compare_exchange_strong(none, signal);
}

}  // namespace

StopSignals::StopSignals() {
  caught = 0;
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  // SA_RESTART: a file write under way goes on rather than failing.
  // SA_RESETHAND: a game stuck before its next frame still dies on a second Ctrl+C.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (size_t i = 0; i < std::size(StopSignalNumbers); ++i) {
    sigaction(StopSignalNumbers[i], &action, &previous[i]);
  }
}

StopSignals::~StopSignals() {
  for (size_t i = 0; i < std::size(StopSignalNumbers); ++i) {
    sigaction(StopSignalNumbers[i], &previous[i], nullptr);
  }
}

int StopSignals::Caught() { return caught.load(); }

}  // namespace ostravik
