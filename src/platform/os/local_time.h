// The wall clock broken down in the player's time zone (for file names).
#pragma once

#include <ctime>

namespace ostravik {

std::tm LocalTimeNow();

}  // namespace ostravik
