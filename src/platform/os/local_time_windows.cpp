/*
 * Breaks the time down into the caller's own copy, not a shared static buffer.
 */
#include "platform/os/local_time.h"

namespace ostravik {

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
  return local;
}

}  // namespace ostravik
