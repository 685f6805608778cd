// Replacing a file so that a crash, a full disk or a failed write leaves
// either the old file whole or the new one whole, never a mixture.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ostravik {

// Writes text to a temporary file beside path, flushes it to the disk and
// renames it over path; creates path's folder first if it is missing.
// Returns why it failed, or an empty string; after a failure path is as it
// was and no temporary file is left.
std::string ReplaceFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace ostravik
