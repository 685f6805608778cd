// Where the game finds gra/ and sound/ when --data does not say.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ostravik {

struct DataPlaces {
  std::optional<std::string> environment;  // $OSTRAVIK_DATA, when set
  std::filesystem::path current;           // the working folder
  std::filesystem::path build_pack;        // the pack the build generates
  std::filesystem::path install_pack;      // the pack an installation carries
};

bool IsFolder(const std::filesystem::path& path);

// $OSTRAVIK_DATA, else the working folder if it has gra/, else the installed
// pack, else the build's, else the working folder. An installed program
// takes its own pack even while the tree it was built in still exists.
std::filesystem::path DefaultDataFolder(const DataPlaces& places);

// The places on this machine: the installed pack lies at
// ../share/ostravik/data from the running executable's folder (bin/ or games/).
DataPlaces LocalDataPlaces(const std::filesystem::path& build_pack);

}  // namespace ostravik
