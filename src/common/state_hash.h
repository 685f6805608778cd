// A running FNV-1a hash over the game's state, field by field. Replays carry
// these values as check points, so every scene folds in exactly the fields that
// decide what happens next (never padding bytes, never pixels).
//
// A record names those fields once, in HashedFields(), and the fields it
// leaves out once, in UnhashedFields(): image and sound handles and sizes read
// back from pictures, which depend on the art and the kit rather than on play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace ostravik {

template <typename Record>
concept HashedRecord = requires(const Record& record) {
  record.HashedFields();
  record.UnhashedFields();
};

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
  template <typename Enum>
  requires std::is_enum_v<Enum>
  void Add(Enum value) { Add(static_cast<std::underlying_type_t<Enum>>(value)); }
  template <typename T, size_t N>
  void Add(const T (&values)[N]) {
    for (const T& v : values) Add(v);
  }
  // Folds in the record's hashed fields in the order it lists them.
  template <HashedRecord Record>
  void Add(const Record& record) {
    std::apply([&](const auto&... fields) { (Add(fields), ...); }, record.HashedFields());
  }

  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace ostravik
