// RandomUpTo's arithmetic: one 32-bit Mersenne Twister draw scaled to 0..n.
#pragma once

#include <cstdint>
#include <random>

namespace ostravik {

inline int RandomUpTo(std::mt19937& twister, int n) {
  // A negative bound has no range to draw from; 0 keeps the result in bounds.
  if (n < 0) return 0;
  const uint64_t r = twister();
  const uint64_t range = static_cast<uint64_t>(n) + 1;
  return static_cast<int>((r * range) >> 32);
}

}  // namespace ostravik
