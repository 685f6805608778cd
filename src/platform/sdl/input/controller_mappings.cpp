/*
 * Adds a player's controller mappings to SDL's, then the environment's, since a later mapping for
 * the same device replaces an earlier one.
 */
#include "platform/sdl/input/controller_mappings.h"

#include <SDL.h>

#include <filesystem>

#include "platform/os/utf8_path.h"
#include "platform/sdl/report.h"

namespace ostravik {

void AddControllerMappings(const std::string& folder) {
  if (folder.empty()) return;
  const std::string path = Utf8FromPath(PathFromUtf8(folder) / "gamecontrollerdb.txt");
  std::error_code error;
  // With an error code, a lookup that fails counts as no file instead of throwing.
  if (!std::filesystem::exists(PathFromUtf8(path), error)) return;
  if (SDL_GameControllerAddMappingsFromFile(path.c_str()) < 0) {
    ReportProblem(path, std::string("cannot use (") + SDL_GetError() + ")");
    return;
  }
  const char* environment = SDL_getenv("SDL_GAMECONTROLLERCONFIG");
  if (environment && *environment) {
    SDL_GameControllerAddMappingsFromRW(
        SDL_RWFromConstMem(environment, static_cast<int>(SDL_strlen(environment))), 1);
  }
}

}  // namespace ostravik
