/*
 * Runs a program as a child process with fork and execv, and signals and collects it by its pid.
 * The constructor forks; Stop and Kill only send signals, and Wait collects the child and stores
 * how it ended. The pid also tells whether the start worked.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "support/child_process.h"

namespace ostravik::testing {

struct ChildProcess::System {
  // Stays -1 when fork fails.
  pid_t pid = -1;
  // Set once Wait has collected the child; later calls return the stored end.
  bool ended = false;
  ChildEnd end;
};

namespace {

// In the forked child only calls that are safe between fork and exec.
[[noreturn]] void BecomeProgram(const std::filesystem::path& folder, std::vector<char*>& argv) {
  // Going to the folder first puts out and err there, and a relative program path is looked up
  // from there too. Failure shows up as exit status 127.
  if (chdir(folder.c_str()) != 0) _exit(127);
  const int out = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open("err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
  execv(argv[0], argv.data());
  _exit(127);
}

ChildEnd EndOf(int status) {
  if (WIFEXITED(status)) return {Ending::kExited, WEXITSTATUS(status)};
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return {Ending::kKilled, -1};
  return {Ending::kSignalled, -1};
}

int SignalFor(StopRequest request) {
  switch (request) {
    case StopRequest::kInterrupt:
      return SIGINT;
    case StopRequest::kTerminate:
      return SIGTERM;
    case StopRequest::kHangUp:
      return SIGHUP;
  }
  return 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::filesystem::path& folder, const std::string& program,
                           const std::vector<std::string>& args)
    : system_(std::make_unique<System>()) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into words, which must not grow after this. Both lists are built before the
  // fork because the child may not allocate.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  system_->pid = fork();
  if (system_->pid == 0) BecomeProgram(folder, argv);
}

ChildProcess::~ChildProcess() {
  if (!Started() || system_->ended) return;
  Kill();
  Wait();
}

bool ChildProcess::Started() const { return system_->pid > 0; }

bool ChildProcess::Stop(StopRequest request) {
  return Started() && kill(system_->pid, SignalFor(request)) == 0;
}

void ChildProcess::Kill() {
  if (Started()) kill(system_->pid, SIGKILL);
}

ChildEnd ChildProcess::Wait(std::chrono::milliseconds limit) {
  if (!Started() || system_->ended) return system_->end;
  const auto give_up = std::chrono::steady_clock::now() + limit;
  int status = 0;
  pid_t waited = 0;
  while ((waited = waitpid(system_->pid, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < give_up) {
    // waitpid with WNOHANG returns 0 while the child runs, so this polls every 10 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (waited == 0) {
    Kill();
    // Collects the killed child; its status is dropped so that the end reads kRunning, not
    // kKilled.
    waitpid(system_->pid, &status, 0);
    system_->end = {Ending::kRunning, -1};
  } else if (waited < 0) {
    system_->end = {Ending::kUnknown, -1};
  } else {
    system_->end = EndOf(status);
  }
  system_->ended = true;
  return system_->end;
}

bool CanSend(StopRequest, std::string&) { return true; }

}  // namespace ostravik::testing
