// Every record the replay check folds in names each of its fields exactly
// once: in HashedFields(), where changing it moves the hash, or in
// UnhashedFields(), where it leaves the hash alone. A field added to a record
// and to neither list fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/records.h"
#include "common/state_hash.h"
#include "scenes/battle/battle_records.h"
#include "scenes/battle/battle_stage.h"
#include "scenes/event/event_stage.h"
#include "scenes/run/run_stage.h"
#include "scenes/story/ending.h"
#include "scenes/story/game_over.h"
#include "scenes/story/story.h"
#include "scenes/swim/swim_stage.h"

namespace ostravik {
namespace {

// Stands in for a value of any field's type.
struct AnyField {
  template <typename T>
  operator T() const;
};

// Record{{any}, {any}, ...} compiles with at most one brace per field: the
// inner braces keep an array field from taking more than one of them.
template <typename Record, size_t... I>
constexpr bool FieldsFit(std::index_sequence<I...>) {
  return requires { Record{{(static_cast<void>(I), AnyField{})}...}; };
}

// The number of fields of an aggregate, without a list of them.
template <typename Record, size_t N = 0>
constexpr size_t FieldCount() {
  if constexpr (FieldsFit<Record>(std::make_index_sequence<N + 1>{})) {
    return FieldCount<Record, N + 1>();
  } else {
    return N;
  }
}

template <typename Record>
uint64_t HashOf(const Record& record) {
  StateHash hash;
  hash.Add(record);
  return hash.Value();
}

// The lists hand out const references; the tests change fields of their own
// non-const copies through them.
template <typename T>
T& Writable(const T& field) {
  return const_cast<T&>(field);
}

// Changes a field to another value: an array in its last element, a record
// in its last hashed field.
template <typename T>
void Nudge(T& field) {
  if constexpr (std::is_same_v<T, bool>) {
    field = !field;
  } else if constexpr (std::is_enum_v<T>) {
    field = static_cast<T>(static_cast<std::underlying_type_t<T>>(field) + 1);
  } else if constexpr (std::is_arithmetic_v<T>) {
    field = static_cast<T>(field + 1);
  } else if constexpr (std::is_array_v<T>) {
    Nudge(field[std::extent_v<T> - 1]);
  } else {
    const auto fields = field.HashedFields();
    Nudge(Writable(std::get<std::tuple_size_v<decltype(fields)> - 1>(fields)));
  }
}

// Byte ranges of the listed fields within the record.
template <typename Record, typename Fields>
std::vector<std::pair<size_t, size_t>> RangesOf(const Record& record, const Fields& fields) {
  std::vector<std::pair<size_t, size_t>> ranges;
  const auto* base = reinterpret_cast<const std::byte*>(&record);
  std::apply(
      [&](const auto&... field) {
        (ranges.emplace_back(reinterpret_cast<const std::byte*>(&field) - base, sizeof field), ...);
      },
      fields);
  return ranges;
}

// For each listed field in turn: whether changing it in a copy of `record`
// changes the copy's hash.
template <typename Record, typename FieldsOf>
std::vector<bool> HashMovesPerField(const Record& record, FieldsOf fields_of) {
  constexpr size_t count = std::tuple_size_v<decltype(fields_of(record))>;
  std::vector<bool> moves;
  [&]<size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          Record changed = record;
          Nudge(Writable(std::get<I>(fields_of(changed))));
          moves.push_back(HashOf(changed) != HashOf(record));
        }(),
        ...);
  }
  (std::make_index_sequence<count>{});
  return moves;
}

template <typename Record>
class RecordFieldsTest : public ::testing::Test {};

using Records = ::testing::Types<Camera, Actor, Particle, RunStage, SwimStage, EventStage,
                                 BattleHero, Bandit, BattleEffect, Battle, Story, GameOver, Ending>;

struct RecordName {
  template <typename Record>
  static std::string GetName(int) {
    if constexpr (std::is_same_v<Record, Camera>) return "Camera";
    if constexpr (std::is_same_v<Record, Actor>) return "Actor";
    if constexpr (std::is_same_v<Record, Particle>) return "Particle";
    if constexpr (std::is_same_v<Record, RunStage>) return "RunStage";
    if constexpr (std::is_same_v<Record, SwimStage>) return "SwimStage";
    if constexpr (std::is_same_v<Record, EventStage>) return "EventStage";
    if constexpr (std::is_same_v<Record, BattleHero>) return "BattleHero";
    if constexpr (std::is_same_v<Record, Bandit>) return "Bandit";
    if constexpr (std::is_same_v<Record, BattleEffect>) return "BattleEffect";
    if constexpr (std::is_same_v<Record, Battle>) return "Battle";
    if constexpr (std::is_same_v<Record, Story>) return "Story";
    if constexpr (std::is_same_v<Record, GameOver>) return "GameOver";
    if constexpr (std::is_same_v<Record, Ending>) return "Ending";
    return "unnamed";
  }
};

TYPED_TEST_SUITE(RecordFieldsTest, Records, RecordName);

// Both lists together hold as many fields as the record has, none twice and
// each inside the record, so each field is in exactly one of them.
TYPED_TEST(RecordFieldsTest, EveryFieldIsInOneListOnce) {
  const TypeParam record{};
  const auto hashed = record.HashedFields();
  const auto unhashed = record.UnhashedFields();
  EXPECT_EQ(std::tuple_size_v<decltype(hashed)> + std::tuple_size_v<decltype(unhashed)>,
            FieldCount<TypeParam>());

  auto ranges = RangesOf(record, std::tuple_cat(hashed, unhashed));
  std::sort(ranges.begin(), ranges.end());
  for (size_t i = 0; i < ranges.size(); ++i) {
    const auto [offset, size] = ranges[i];
    EXPECT_LE(offset + size, sizeof(TypeParam)) << "field at byte " << offset;
    if (i + 1 < ranges.size()) {
      EXPECT_LE(offset + size, ranges[i + 1].first)
          << "fields at bytes " << offset << " and " << ranges[i + 1].first << " overlap";
    }
  }
}

TYPED_TEST(RecordFieldsTest, EveryHashedFieldMovesTheHash) {
  const TypeParam record{};
  const std::vector<bool> moves =
      HashMovesPerField(record, [](const TypeParam& r) { return r.HashedFields(); });
  for (size_t i = 0; i < moves.size(); ++i) EXPECT_TRUE(moves[i]) << "hashed field " << i;
}

// A replay must not depend on which asset files load or how large the art is.
TYPED_TEST(RecordFieldsTest, UnhashedFieldsLeaveTheHashAlone) {
  const TypeParam record{};
  const std::vector<bool> moves =
      HashMovesPerField(record, [](const TypeParam& r) { return r.UnhashedFields(); });
  for (size_t i = 0; i < moves.size(); ++i) EXPECT_FALSE(moves[i]) << "unhashed field " << i;
}

}  // namespace
}  // namespace ostravik
