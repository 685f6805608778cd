// An asset folder that holds neither gra/ nor sound/ is named once, rather
// than once for every file the game asks of it.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ostravik {

class AbsentAssetFolders {
 public:
  // `tell` also hears the line, to show it where the player looks.
  explicit AbsentAssetFolders(std::string root, std::function<void(const std::string&)> tell = {})
      : root_(std::move(root)), tell_(std::move(tell)) {}

  // True when `path` (as the game names it) lies in gra/ or sound/ and the
  // root holds neither: the load then fails without a line of its own. The
  // first such load prints the one line for them all.
  bool Skip(const std::string& path);

 private:
  std::string root_;
  std::function<void(const std::string&)> tell_;
  std::optional<bool> both_absent_;  // found out at the first load
  bool said_ = false;
};

}  // namespace ostravik
