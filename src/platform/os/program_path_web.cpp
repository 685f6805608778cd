#include "platform/os/program_path.h"

namespace ostravik {

// The page's file system is laid out as an installation: the program at
// /bin/ostravik and the asset pack at /share/ostravik/data, its files
// delivered by the page as the game first opens them.
std::optional<std::filesystem::path> ProgramFile() { return "/bin/ostravik"; }

}  // namespace ostravik
