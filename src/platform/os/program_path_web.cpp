#include "platform/os/program_path.h"

namespace ostravik {

// The page's file system is laid out as an installation: the program at
// /bin/ostravik and the asset pack, preloaded, at /share/ostravik/data.
std::optional<std::filesystem::path> ProgramFile() { return "/bin/ostravik"; }

}  // namespace ostravik
