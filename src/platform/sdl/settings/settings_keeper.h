// The player's settings as they stand in this run, written back soon after
// they change: a change waits a second for the ones that follow it (a held
// volume key, a window dragged to a new size) and is then written with them,
// so that the file is written at most once a second and a crash or a kill
// loses no more than the last second's changes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/sdl/settings/settings.h"
#include "platform/sdl/settings/settings_file.h"

namespace ostravik {

class SettingsKeeper {
 public:
#ifdef __EMSCRIPTEN__
  // A page can be closed at any moment without a word to the game, and its
  // storage costs little to write: a change there is written with the frame.
  static constexpr uint64_t WaitMs = 0;
#else
  static constexpr uint64_t WaitMs = 1000;
#endif
  using Writer = std::function<void(const Settings&)>;

  // Without a `write` the settings are kept for this run only.
  explicit SettingsKeeper(Settings settings, Writer write = nullptr);

  const Settings& settings() const { return settings_; }
  // The player's change, made at `now_ms` by any clock that only goes forward.
  void Set(const Settings& changed, uint64_t now_ms);
  // Writes the changes once the first of them has waited its second.
  void WriteIfDue(uint64_t now_ms);
  // Writes the changes not yet written, whatever the time: the game ends.
  void Flush();

 private:
  Settings settings_;
  Writer write_;
  std::optional<uint64_t> unwritten_since_;  // when the first change not yet written was made
};

// The settings `file` holds, written back to it; without a file, the
// defaults, for this run only.
SettingsKeeper KeepSettingsIn(SettingsFile* file);

}  // namespace ostravik
