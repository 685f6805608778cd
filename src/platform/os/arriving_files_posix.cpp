#include "platform/os/arriving_files.h"

namespace ostravik {

// An installed game, or the Windows zip, has all its files on disk.
bool FileStillToArrive(const std::string&) { return false; }
std::optional<std::vector<uint8_t>> KnownStartOfArrivingFile(const std::string&) {
  return std::nullopt;
}
bool WatchLongWaits(std::function<void()>) { return false; }
void AwaitFile(const std::string&) {}
void LetGoOfFile(const std::string&) {}

}  // namespace ostravik
