#include <emscripten.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/os/arriving_files.h"
#include "platform/os/host_turn.h"

// The page's file keeper (packaging/web/loader.js) knows which files its site
// delivers. Asking it first costs no turn of the host for a file that is
// already in place or not the site's.
EM_JS(int, ostravik_file_to_arrive, (const char* path),
      { return Module.ostravikSite && Module.ostravikSite.toArrive(UTF8ToString(path)) ? 1 : 0; });

// With Asyncify the game's call stack is kept while the page fetches the
// file; 1 once it is in place, 0 when `limit_ms` (unless 0) ran out first.
EM_ASYNC_JS(int, ostravik_file_arrival, (const char* path, int limit_ms),
            { return await Module.ostravikSite.arrival(UTF8ToString(path), limit_ms); });

EM_JS(void, ostravik_let_go_of_file, (const char* path), {
  if (Module.ostravikSite) Module.ostravikSite.letGo(UTF8ToString(path));
});

// How many first bytes of the file the page knows, and a copy of them.
EM_JS(int, ostravik_known_start_size, (const char* path), {
  const bytes = Module.ostravikSite ? Module.ostravikSite.knownStart(UTF8ToString(path)) : null;
  return bytes ? bytes.length : 0;
});
EM_JS(void, ostravik_copy_known_start, (const char* path, uint8_t* out),
      { HEAPU8.set(Module.ostravikSite.knownStart(UTF8ToString(path)), out); });

namespace ostravik {
namespace {

// A wait shorter than this (a file the browser has kept) is not shown.
constexpr int MomentMs = 150;

std::function<void()>& LongWaitWatcher() {
  static std::function<void()> watcher;
  return watcher;
}

}  // namespace

bool WatchLongWaits(std::function<void()> waiting) {
  LongWaitWatcher() = std::move(waiting);
  return true;
}

bool FileStillToArrive(const std::string& path) {
  return ostravik_file_to_arrive(path.c_str()) != 0;
}

std::optional<std::vector<uint8_t>> KnownStartOfArrivingFile(const std::string& path) {
  const int size = ostravik_known_start_size(path.c_str());
  if (size <= 0) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  ostravik_copy_known_start(path.c_str(), bytes.data());
  return bytes;
}

void AwaitFile(const std::string& path) {
  if (!FileStillToArrive(path)) return;
  if (!ostravik_file_arrival(path.c_str(), MomentMs)) {
    if (LongWaitWatcher()) LongWaitWatcher()();
    ostravik_file_arrival(path.c_str(), 0);
  }
  // The game carries on from a fetch's answer, where the runtime does not
  // look whether main has returned: should it return before its next turn,
  // the page would never hear that it ended. A turn of its own sees to that.
  GiveHostATurn();
}

void LetGoOfFile(const std::string& path) { ostravik_let_go_of_file(path.c_str()); }

}  // namespace ostravik
