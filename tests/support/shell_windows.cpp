#include <process.h>

#include <cstdio>
#include <cstdlib>

#include "support/shell.h"

namespace ostravik::testing {

namespace {

// cmd.exe drops the first and the last quote of a command that starts with
// one; a pair around the whole keeps the command's own quotes.
std::string ForCmd(const std::string& command) { return "\"" + command + "\""; }

}  // namespace

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string InFolder(const std::filesystem::path& folder, const std::string& command) {
  return "cd /d " + Quoted(folder.string()) + " && " + command;
}

int RunShell(const std::string& command) { return std::system(ForCmd(command).c_str()); }

std::string ReadFromShell(const std::string& command, int& status) {
  status = -1;
  FILE* pipe = _popen(ForCmd(command).c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  status = _pclose(pipe);
  return out;
}

int ProcessId() { return _getpid(); }

void SetEnvironment(const char* name, const std::string& value) { _putenv_s(name, value.c_str()); }

// An empty value takes the variable away.
void UnsetEnvironment(const char* name) { _putenv_s(name, ""); }

const char* PlayerDataVariable() { return "APPDATA"; }

}  // namespace ostravik::testing
