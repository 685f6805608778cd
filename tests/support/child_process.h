// The real binary run beside the test, for as long as the test wants it: asked
// to stop the way a player's system asks it, or killed outright.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ostravik::testing {

// What a player's system sends to stop a program.
enum class StopRequest {
  kInterrupt,  // Ctrl+C in its terminal or console (SIGINT)
  kTerminate,  // the system asks it to end (SIGTERM)
  kHangUp,     // its terminal went away (SIGHUP; POSIX only)
};

// How a child ended.
enum class Ending {
  kExited,     // it exited on its own, with a status
  kKilled,     // Kill() ended it
  kSignalled,  // a signal ended it without its handler (POSIX only)
  kRunning,    // it had not ended when the wait gave up; it is killed since
  kUnknown,    // the system could not say
};

struct ChildEnd {
  Ending how = Ending::kRunning;
  // The exit status when it exited, else -1.
  int status = -1;
};

class ChildProcess {
 public:
  // Starts PROGRAM with ARGS in FOLDER; its output goes to the files out and
  // err there. Started() says whether it began.
  ChildProcess(const std::filesystem::path& folder, const std::string& program,
               const std::vector<std::string>& args);
  // A child still running is killed and waited for.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const;

  // Sends the request; false when this system cannot send it.
  bool Stop(StopRequest request);

  // Ends it at once, giving it no chance to write anything more.
  void Kill();

  // Waits up to LIMIT for it to end.
  ChildEnd Wait(std::chrono::milliseconds limit = std::chrono::minutes(1));

 private:
  struct System;
  std::unique_ptr<System> system_;
};

// Whether REQUEST reaches a program on this system, and if not, why.
bool CanSend(StopRequest request, std::string& why_not);

}  // namespace ostravik::testing
