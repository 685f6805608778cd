/*
 * Builds the expected text of BlitImage and PaintBox calls by hand, comma-separated without
 * spaces, for comparison with whole log lines.
 */
#include "support/log_lines.h"

namespace ostravik::testing {

std::string Blit(int x, int y, ImageHandle image, int transparent) {
  return "BlitImage(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(image) +
         "," + std::to_string(transparent) + ")";
}

std::string Box(int x1, int y1, int x2, int y2, Color color) {
  // The closing 1 is PaintBox's filled argument.
  return "PaintBox(" + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) +
         "," + std::to_string(y2) + "," + std::to_string(color) + ",1)";
}

}  // namespace ostravik::testing
