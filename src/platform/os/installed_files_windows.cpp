/*
 * Places both beside the program's own file; when that path cannot be found out, the font is
 * sought under the current folder.
 */
#include "platform/os/installed_files.h"
#include "platform/os/program_path.h"

namespace ostravik {

namespace fs = std::filesystem;

fs::path InstalledPackFolder(const fs::path& program) { return program.parent_path() / "data"; }

fs::path DefaultFontFile() {
  const std::optional<fs::path> program = ProgramFile();
  const fs::path folder = program ? program->parent_path() : fs::path(".");
  return folder / "font" / "ipag.ttf";
}

}  // namespace ostravik
