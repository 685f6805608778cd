// The player's settings.ini and gamecontrollerdb.txt, in
// $XDG_CONFIG_HOME/ostravik (by default ~/.config/ostravik). Headless runs
// never come here: they neither read nor write the player's settings.
#pragma once

#include <string>

#include "platform/sdl/settings/settings.h"

namespace ostravik {

class SettingsFile {
 public:
  // Reads `folder`/settings.ini; a missing file reads as the defaults. Each
  // line that cannot be used is named once on stderr and skipped.
  explicit SettingsFile(std::string folder);

  const Settings& settings() const { return read_; }
  // Writes the values in which `now` differs from what was read, atomically,
  // keeping every other line; the folder is made if need be. Nothing is
  // written when nothing changed; a failure costs one line on stderr, and
  // the same failure again none.
  void Save(const Settings& now);
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::string path_;
  void NotSaved(const std::string& why);

  Settings read_;
  bool readable_ = true;   // false when the file exists but could not be read
  std::string not_saved_;  // why the last save failed, as the player was told
};

}  // namespace ostravik
