#include "platform/sdl/window/pause_screen.h"

#include <array>
#include <string>

namespace ostravik {
namespace {

constexpr int kDimming = 160;
constexpr Color kPanel = PackColor(16, 16, 32);
constexpr Color kFrame = PackColor(200, 200, 220);
constexpr Color kTitle = PackColor(255, 255, 255);
constexpr Color kKeys = PackColor(255, 220, 120);
constexpr Color kWords = PackColor(220, 220, 220);

constexpr int kLeft = 112, kTop = 136, kRight = 528, kBottom = 344;
constexpr int kKeyColumn = 136, kWordColumn = 360;
constexpr int kFirstRow = 200, kRowStep = 28;

struct ControlLine {
  const char* keys;
  const char* words;
};

constexpr std::array<ControlLine, 4> kControls = {{
    {"P, Enter or Start", "resume"},
    {"- and + (pad: left, right)", "volume"},
    {"M", "mute on and off"},
    {"Esc or Back", "quit"},
}};

// The font is fixed-width: 8 pixels a half-width character, 16 a full-width one.
constexpr const char* kTitleText = "一時停止 / PAUSED";
constexpr int kTitleWidth = 4 * 16 + 9 * 8;

}  // namespace

const uint32_t* PauseScreen::Compose(const uint32_t* picture, TextRenderer& text,
                                     const MasterVolume& volume, bool sound_off) {
  if (!canvas_) canvas_ = std::make_unique<Canvas>();
  Canvas& screen = *canvas_;
  screen.CopyFrom(picture);
  screen.SetOpacity(kDimming);
  screen.PaintBox(0, 0, Canvas::kWidth, Canvas::kHeight, PackColor(0, 0, 0), true);
  screen.SetOpacity(255);
  screen.PaintBox(kLeft, kTop, kRight, kBottom, kPanel, true);
  screen.PaintBox(kLeft, kTop, kRight, kBottom, kFrame, false);
  text.Draw(screen, (Canvas::kWidth - kTitleWidth) / 2, kTop + 16, kTitle, kTitleText);
  int y = kFirstRow;
  for (const ControlLine& line : kControls) {
    text.Draw(screen, kKeyColumn, y, kKeys, line.keys);
    text.Draw(screen, kWordColumn, y, kWords, line.words);
    y += kRowStep;
  }
  DrawVolume(text, volume, sound_off);
  return screen.pixels();
}

void PauseScreen::DrawVolume(TextRenderer& text, const MasterVolume& volume, bool sound_off) {
  Canvas& screen = *canvas_;
  const int y = kFirstRow + static_cast<int>(kControls.size()) * kRowStep + 4;
  text.Draw(screen, kKeyColumn, y, kWords, "volume");
  if (sound_off) {
    text.Draw(screen, kWordColumn - 160, y, kWords, "no sound in this run (--mute)");
    return;
  }
  // One cell a step: lit up to the level, dim above it and all dim when muted.
  constexpr int kCell = 10, kGap = 4, kBarLeft = kKeyColumn + 64;
  for (int step = 1; step <= MasterVolume::kSteps; ++step) {
    const int x = kBarLeft + (step - 1) * (kCell + kGap);
    const bool lit = !volume.muted() && step <= volume.level();
    screen.PaintBox(x, y + 3, x + kCell, y + 3 + kCell, lit ? kKeys : kFrame, lit);
  }
  const std::string level = volume.muted() ? "muted"
                                           : std::to_string(volume.level()) + " / " +
                                                 std::to_string(MasterVolume::kSteps);
  text.Draw(screen, kWordColumn, y, kWords, level);
}

}  // namespace ostravik
