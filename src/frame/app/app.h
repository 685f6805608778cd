// The ostravik command: options in, exit code out. main() hands it the real
// kit's factory; the tests hand it their own.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "frame/app/data_folder.h"
#include "platform/kit.h"
#include "platform/kit_options.h"

namespace ostravik {

constexpr int ExitUsage = 2;  // a bad option, value or input file

using KitFactory = std::function<std::unique_ptr<Kit>(const KitOptions&)>;

struct AppEnvironment {
  DataPlaces data_places;
  std::string keyboard_help;
  std::string version;
  // Where the player's best run is kept; without it none is kept.
  std::optional<std::filesystem::path> best_run_file;
  // The player's settings folder for the kit; empty: none (tests). Headless
  // runs never use it.
  std::string settings_folder;
};

// args are the arguments after the program's name; the trace and --help go to
// out, every complaint to errors.
int AppMain(const std::vector<std::string>& args, const AppEnvironment& environment,
            const KitFactory& make_kit, std::ostream& out, std::ostream& errors);

}  // namespace ostravik
