/*
 * Picks the folder the game's assets come from: LocalDataPlaces gathers the candidates and
 * DefaultDataFolder takes the first that fits.
 */
#include "frame/app/data_folder.h"

#include <cstdlib>
#include <system_error>

#include "platform/os/installed_files.h"
#include "platform/os/program_path.h"

namespace ostravik {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

fs::path DefaultDataFolder(const DataPlaces& places) {
  // An empty variable counts as unset; a filled one is taken without a look at the disk.
  if (places.environment && !places.environment->empty()) return *places.environment;
  if (IsFolder(places.current / "gra")) return places.current;
  if (IsFolder(places.install_pack)) return places.install_pack;
  if (IsFolder(places.build_pack)) return places.build_pack;
  return places.current;
}

DataPlaces LocalDataPlaces(const fs::path& build_pack) {
  DataPlaces places;
  if (const char* value = std::getenv("OSTRAVIK_DATA")) places.environment = value;
  places.current = ".";
  places.build_pack = build_pack;
  // Without a program path install_pack stays empty, for which IsFolder answers false, so the
  // search moves on to the build's pack.
  if (const std::optional<fs::path> program = ProgramFile()) {
    places.install_pack = InstalledPackFolder(*program);
  }
  return places;
}

}  // namespace ostravik
