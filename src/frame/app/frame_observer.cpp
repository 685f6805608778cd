/*
 * Hashes the loop's state on the first request and keeps the value.
 */
#include "frame/app/frame_observer.h"

namespace ostravik {

uint64_t FrameReport::CheckValue() const {
  if (!check_value_) {
    StateHash hash;
    loop_.HashState(hash);
    check_value_ = hash.Value();
  }
  return *check_value_;
}

}  // namespace ostravik
