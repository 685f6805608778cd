#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace ostravik {

// Float-to-int conversion truncating toward zero, defined for every value.
// A value outside the 32-bit range (or NaN) gives INT32_MIN: what the x86
// conversion instruction answers for it, and so what the game has always
// shown for such positions.
inline int32_t TruncToInt(double value) {
  if (!(value > -2147483649.0 && value < 2147483648.0)) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(value);
}

}  // namespace ostravik
