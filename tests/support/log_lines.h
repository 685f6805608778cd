// Expected log lines of the draws the scenes make most, as the RecordingKit
// writes them.
#pragma once

#include <string>

#include "platform/kit.h"

namespace ostravik::testing {

std::string Blit(int x, int y, ImageHandle image, int transparent = 1);
// A filled box.
std::string Box(int x1, int y1, int x2, int y2, Color color);

}  // namespace ostravik::testing
