// What a test needs of the system to run the real binary and to set its
// environment, in the form each system's shell and C library take.
#pragma once

#include <filesystem>
#include <string>

namespace ostravik::testing {

// TEXT as one word of the shell's command line.
std::string Quoted(const std::string& text);

// COMMAND run in FOLDER.
std::string InFolder(const std::filesystem::path& folder, const std::string& command);

// Runs COMMAND through the shell: its exit status, or -1 when it did not exit.
int RunShell(const std::string& command);

// Runs COMMAND through the shell and answers what it printed; STATUS gets the
// exit status as RunShell answers it.
std::string ReadFromShell(const std::string& command, int& status);

// This process's id, which keeps two checkouts testing at once apart.
int ProcessId();

void SetEnvironment(const char* name, const std::string& value);
void UnsetEnvironment(const char* name);

// The variable that names the folder of the player's data (the best run).
const char* PlayerDataVariable();

}  // namespace ostravik::testing
