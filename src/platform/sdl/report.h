// The kit's one way of telling the player that something went wrong.
#pragma once

#include <cstdio>
#include <string>

namespace ostravik {

// One line on stderr: "ostravik: <subject>: <why>".
inline void ReportProblem(const std::string& subject, const std::string& why) {
  std::fprintf(stderr, "ostravik: %s: %s\n", subject.c_str(), why.c_str());
}

}  // namespace ostravik
