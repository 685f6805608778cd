// A running FNV-1a hash over the game's state, field by field. Replays carry
// these values as check points, so every scene folds in exactly the fields that
// decide what happens next (never padding bytes, never pixels).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ostravik {

class StateHash {
 public:
  void Add(uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      value_ ^= (value >> (8 * i)) & 0xFFu;
      value_ *= 0x100000001b3ull;
    }
  }
  void Add(int32_t value) { Add(static_cast<uint64_t>(static_cast<uint32_t>(value))); }
  void Add(uint32_t value) { Add(static_cast<uint64_t>(value)); }
  void Add(bool value) { Add(static_cast<uint64_t>(value ? 1 : 0)); }
  void Add(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Add(bits);
  }
  void Add(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Add(bits);
  }
  template <typename T, size_t N>
  void Add(const T (&values)[N]) {
    for (const T& v : values) Add(v);
  }

  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace ostravik
