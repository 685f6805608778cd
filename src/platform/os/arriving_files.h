// Files that the host hands over only when they are first needed: a page
// fetches the asset pack and the font from its site file by file. Awaiting
// such a file waits until it is in place, so that it then opens as any other;
// where every file is there from the start, both calls return at once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostravik {

// Whether the file is still to come: reading it would wait for it.
bool FileStillToArrive(const std::string& path);

// What the host knows of a file still to come without fetching it: its first
// bytes, enough for a picture's header. Nothing when it knows none.
std::optional<std::vector<uint8_t>> KnownStartOfArrivingFile(const std::string& path);

// A file the host does not deliver, or one that cannot arrive, is left to
// open or fail as it would.
void AwaitFile(const std::string& path);

// Where files can keep the game waiting, `waiting` runs each time one does
// for more than a moment, before the wait goes on, and this is true; where
// every file is there from the start it is false and `waiting` never runs.
// An empty `waiting` stops the watch.
bool WatchLongWaits(std::function<void()> waiting);

// The file has been read whole: the host may drop its copy and fetch it
// again should it be opened once more.
void LetGoOfFile(const std::string& path);

}  // namespace ostravik
