/*
 * Builds both paths without looking at the disk: a program at /usr/bin/ostravik gives
 * /usr/share/ostravik/data.
 */
#include "platform/os/installed_files.h"

namespace ostravik {

namespace fs = std::filesystem;

fs::path InstalledPackFolder(const fs::path& program) {
  return (program.parent_path() / ".." / "share" / "ostravik" / "data").lexically_normal();
}

fs::path DefaultFontFile() { return "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"; }

}  // namespace ostravik
