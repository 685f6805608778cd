// The time left as the game shows it: "残り時間: 179.9秒" in the stages'
// top-right corner, and the same words wherever else the time is told.
#pragma once

#include <cstdint>
#include <string>

#include "platform/kit.h"

namespace ostravik {

// Every character the time display can show: the kit makes their glyphs at
// start-up, so that the first stage's first frame does not.
inline constexpr char TimeDisplayCharacters[] = "残り時間: 0123456789.-秒";

// Draws the display in a stage's frame.
void DrawTimeLeft(Kit& kit, int32_t time_left);

// The words the display shows for `time_left` frames.
std::string TimeLeftText(int32_t time_left);

}  // namespace ostravik
