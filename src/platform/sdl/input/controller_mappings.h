// Game controller mappings beyond SDL's own: a gamecontrollerdb.txt in the
// settings folder lets a player fix an unusual pad without rebuilding.
#pragma once

#include <string>

namespace ostravik {

// Adds the mappings of `folder`/gamecontrollerdb.txt, if there is one (a file
// SDL cannot read costs one line), then those of SDL_GAMECONTROLLERCONFIG
// again, so that the environment still has the last word for its run.
void AddControllerMappings(const std::string& folder);

}  // namespace ostravik
