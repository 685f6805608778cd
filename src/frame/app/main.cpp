/*
 * Gathers build settings, the player's folders and the arguments, then runs AppMain with the SDL
 * kit's maker and returns its result as the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "frame/app/app.h"
#include "frame/app/best_run.h"
#include "platform/kit_options.h"
#include "platform/os/arguments.h"
#include "platform/os/console.h"
#include "platform/os/user_folders.h"
#include "platform/os/utf8_path.h"

int main(int argc, char** argv) {
  using namespace ostravik;
  AppEnvironment environment;
  environment.data_places = LocalDataPlaces(OSTRAVIK_BUILD_DATA);
  environment.keyboard_help = KeyboardHelp();
  environment.version = OSTRAVIK_VERSION;
  environment.best_run_file = BestRunFile(PlayerDataFolder());
  // Without a config folder, settings_folder keeps the value it was constructed with.
  if (const auto folder = PlayerConfigFolder()) environment.settings_folder = Utf8FromPath(*folder);
  ConnectConsole();
  const std::vector<std::string> args = ProgramArguments(argc, argv);
  return AppMain(args, environment, MakeSdlKit, std::cout, std::cerr);
}
