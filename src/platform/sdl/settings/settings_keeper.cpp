/*
 * Holds the current settings and passes changes to the writer in batches: Set notes the time,
 * WriteIfDue checks it, Flush writes.
 */
#include "platform/sdl/settings/settings_keeper.h"

#include <utility>

namespace ostravik {

SettingsKeeper::SettingsKeeper(Settings settings, Writer write)
    : settings_(std::move(settings)), write_(std::move(write)) {}

void SettingsKeeper::Set(const Settings& changed, uint64_t now_ms) {
  settings_ = changed;
  // Only the first unwritten change sets the time, so a steady stream of changes cannot keep
  // putting the write off.
  if (write_ && !unwritten_since_) unwritten_since_ = now_ms;
}

void SettingsKeeper::WriteIfDue(uint64_t now_ms) {
  if (unwritten_since_ && now_ms - *unwritten_since_ >= WaitMs) Flush();
}

void SettingsKeeper::Flush() {
  if (!unwritten_since_) return;
  unwritten_since_.reset();
  write_(settings_);
}

SettingsKeeper KeepSettingsIn(SettingsFile* file) {
  if (!file) return SettingsKeeper(Settings{});
  // The writer keeps the bare pointer, so the file must outlive the keeper.
  return SettingsKeeper(file->settings(), [file](const Settings& now) { file->Save(now); });
}

}  // namespace ostravik
