// When the mouse cursor shows: never in fullscreen, and in a window only for
// two seconds after the mouse last moved. The game has no use for it, but a
// player moving the mouse over the window should see where it is.
#pragma once

#include <cstdint>

namespace ostravik {

class CursorVisibility {
 public:
  static constexpr uint32_t ShownMs = 2000;

  // `now` in milliseconds, from any clock that only goes forward.
  void Moved(uint64_t now) {
    moved_at_ = now;
    ever_moved_ = true;
  }
  bool Visible(uint64_t now, bool fullscreen) const {
    return !fullscreen && ever_moved_ && now - moved_at_ < ShownMs;
  }

 private:
  uint64_t moved_at_ = 0;
  bool ever_moved_ = false;
};

}  // namespace ostravik
