#include "frame/loop/time_display.h"

#include <cstdio>

namespace ostravik {

namespace {

constexpr int DisplayX = 480;
constexpr int DisplayY = 0;
constexpr char TimeLeftFormat[] = "残り時間: %.1f秒";

// The remaining seconds, worked out in single precision as the display
// always has been: 10799 frames show as 180.0.
double SecondsLeft(int32_t time_left) {
  return static_cast<double>(static_cast<float>(time_left) / 60.0f);
}

}  // namespace

void DrawTimeLeft(Kit& kit, int32_t time_left) {
  kit.PrintFormatted(DisplayX, DisplayY, PackColor(255, 0, 0), TimeLeftFormat,
                     SecondsLeft(time_left));
}

std::string TimeLeftText(int32_t time_left) {
  char text[64];
  std::snprintf(text, sizeof text, TimeLeftFormat, SecondsLeft(time_left));
  return text;
}

}  // namespace ostravik
