/*
 * Gathers build settings, folders and environment values into one AppEnvironment, then hands it to
 * RunApp with the SDL kit's factory and the standard streams; RunApp's result becomes the exit
 * status.
 */
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "frame/app.h"
#include "frame/best_run.h"
#include "platform/sdl/sdl_kit.h"

int main(int argc, char** argv) {
  using namespace ostravik;
  AppEnvironment environment;
  environment.data_places = LocalDataPlaces(OSTRAVIK_BUILD_DATA);
  environment.keyboard_help = KeyboardHelp();
  environment.version = OSTRAVIK_VERSION;
  environment.best_run_file = BestRunFile(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  environment.settings_folder = SettingsFolder();
  // argv[0], the program's name, is left out.
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunApp(args, environment, MakeSdlKit, std::cout, std::cerr);
}
