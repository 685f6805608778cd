/*
 * Runs commands through the POSIX shell and changes the environment for the tests. RunShell and
 * ReadFromShell both pass the raw wait status through ExitStatus, so they report alike.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/shell.h"

namespace ostravik::testing {

namespace {

// WEXITSTATUS means something only after a normal exit; a shell ended by a signal gives -1.
int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string InFolder(const std::filesystem::path& folder, const std::string& command) {
  return "cd " + Quoted(folder.string()) + " && " + command;
}

int RunShell(const std::string& command) { return ExitStatus(std::system(command.c_str())); }

std::string ReadFromShell(const std::string& command, int& status) {
  // Stays -1 when popen fails.
  status = -1;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  // pclose waits for the command, so the output is read to its end first.
  status = ExitStatus(pclose(pipe));
  return out;
}

int ProcessId() { return static_cast<int>(getpid()); }

void SetEnvironment(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

void UnsetEnvironment(const char* name) { unsetenv(name); }

const char* PlayerDataVariable() { return "XDG_DATA_HOME"; }

}  // namespace ostravik::testing
