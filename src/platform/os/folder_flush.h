// Makes the entries of a folder, a rename into it above all, last beyond this
// run: on a disk, by flushing the folder; on the web, by copying the player's
// files into the browser's storage, where they wait for the next visit.
#pragma once

#include <filesystem>

namespace ostravik {

void FlushFolder(const std::filesystem::path& folder);

}  // namespace ostravik
