// An asset folder that holds neither gra/ nor sound/ is named once, rather
// than once for every file the game asks of it.
#pragma once

#include <optional>
#include <string>

namespace ostravik {

class AbsentAssetFolders {
 public:
  explicit AbsentAssetFolders(std::string root) : root_(std::move(root)) {}

  // True when `path` (as the game names it) lies in gra/ or sound/ and the
  // root holds neither: the load then fails without a line of its own. The
  // first such load prints the one line for them all.
  bool Skip(const std::string& path);

 private:
  std::string root_;
  std::optional<bool> both_absent_;  // found out at the first load
  bool said_ = false;
};

}  // namespace ostravik
