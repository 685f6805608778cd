// The game's "standard library" pseudo-random generator: the sample rand() of
// the C standard, kept as a game-owned object so that a run can be reproduced
// on any C library. It starts from seed 1, like rand() before any srand().
#pragma once

#include <cstdint>

namespace ostravik {

class StdRandom {
 public:
  static constexpr int Max = 32767;

  void Seed(uint32_t seed) { next_ = seed; }

  // A value from 0 to 32767.
  int Next() {
    next_ = next_ * 1103515245u + 12345u;
    return static_cast<int>((next_ / 65536u) % 32768u);
  }

  uint32_t State() const { return next_; }

 private:
  uint32_t next_ = 1;
};

}  // namespace ostravik
