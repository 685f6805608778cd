// The program's standard output and error, set up before anything is printed.
#pragma once

namespace ostravik {

// On Windows the game is a GUI program: started from the desktop it opens no
// console window, and started from a console it prints to that console
// (unless its output goes elsewhere already). Its output is written
// byte for byte, lines ending in "\n" as on Linux, so traces compare equal.
// Elsewhere this does nothing.
void ConnectConsole();

}  // namespace ostravik
