/*
 * Builds the ground table from short runs of columns and looks up the cell under a body's feet in
 * it; both index it as row times 20 plus column.
 */
#include "scenes/battle/battle_map.h"

#include "common/truncate.h"

namespace ostravik {
namespace {

constexpr BattleMap MakeBattleMap() {
  struct Run {
    int row, first, last;
  };
  constexpr Run runs[] = {{6, 8, 11}, {9, 2, 4},    {9, 15, 17},
                          {13, 0, 2}, {13, 17, 19}, {14, 0, 19}};
  BattleMap map{};
  for (const Run& run : runs) {
    for (int c = run.first; c <= run.last; ++c) map[run.row * BattleMapColumns + c] = 1;
  }
  return map;
}

}  // namespace

const BattleMap battle_map = MakeBattleMap();

bool GroundAt(float x, float y) {
  // The 2 is added after truncation towards zero: y = 400 gives 12 + 2 = row 14.
  const int64_t row = int64_t{TruncToInt((y - 16.0f) / 32.0f)} + 2;
  const int64_t column = TruncToInt(x / 32.0f);
  const int64_t index = row * BattleMapColumns + column;
  if (index < 0 || index >= static_cast<int64_t>(battle_map.size())) return false;
  return battle_map[static_cast<size_t>(index)] != 0;
}

}  // namespace ostravik
