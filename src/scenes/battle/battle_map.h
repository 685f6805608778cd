// The battle's ground: 15 rows of 20 cells of 32 x 32 pixels, stored row by
// row; a 1 is ground and is drawn as a block.
#pragma once

#include <array>
#include <cstdint>

namespace ostravik {

constexpr int BattleMapColumns = 20;
constexpr int BattleMapRows = 15;
constexpr int BattleMapCell = 32;

using BattleMap = std::array<int32_t, BattleMapColumns * BattleMapRows>;

extern const BattleMap battle_map;

// Whether a body centred at (x, y) stands on ground: looks at the cell under
// its feet, 48 below the centre. A column past 19 reads on into the next row
// of the flat table; an entry outside the table is no ground.
bool GroundAt(float x, float y);

}  // namespace ostravik
