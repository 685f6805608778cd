// Whether a file the user named can be written, asked before the game starts
// so that a run does not end in a file that cannot be saved.
#pragma once

#include <string>

namespace ostravik {

// Empty when `path` can be created or replaced by a rename within its
// folder; else why not, in a few words.
std::string WhyNotWritable(const std::string& path);

}  // namespace ostravik
