/*
 * Checks the root for both folders at the first gra/ or sound/ path, keeps the answer and reports
 * their absence once; other paths never cause the check.
 */
#include "platform/sdl/files/absent_asset_folders.h"

#include <filesystem>

#include "platform/os/utf8_path.h"
#include "platform/sdl/report.h"

namespace ostravik {

bool AbsentAssetFolders::Skip(const std::string& path) {
  if (!path.starts_with("gra/") && !path.starts_with("sound/")) return false;
  if (!both_absent_) {
    namespace fs = std::filesystem;
    const fs::path root = root_.empty() ? fs::path(".") : PathFromUtf8(root_);
    std::error_code error;
    // Kept for the object's lifetime, so a folder created later goes unnoticed. One folder present
    // is enough to make this false.
    both_absent_ =
        !fs::is_directory(root / "gra", error) && !fs::is_directory(root / "sound", error);
  }
  if (*both_absent_ && !said_) {
    const std::string why =
        "holds neither gra/ nor sound/; the game plays without its pictures and sounds";
    ReportProblem(root_, why);
    if (tell_) tell_("The asset folder " + root_ + " " + why + ".");
    said_ = true;
  }
  return *both_absent_;
}

}  // namespace ostravik
