#include "platform/sdl/window/pause_screen.h"

#include <array>
#include <string>

namespace ostravik {
namespace {

constexpr int Dimming = 160;
constexpr Color Panel = PackColor(16, 16, 32);
constexpr Color Frame = PackColor(200, 200, 220);
constexpr Color Title = PackColor(255, 255, 255);
constexpr Color Keys = PackColor(255, 220, 120);
constexpr Color Words = PackColor(220, 220, 220);

constexpr int Left = 112, Top = 124, Right = 528, Bottom = 360;
constexpr int KeyColumn = 136, WordColumn = 360;
constexpr int FirstRow = 188, RowStep = 28;

struct ControlLine {
  const char* keys;
  const char* words;
};

// The last line is for the game rather than this screen, and the one that a
// new player looks for in the long story before the first stage.
constexpr std::array<ControlLine, 5> Controls = {{
    {"P, Enter or Start", "resume"},
    {"- and ＋ (pad: left, right)", "volume"},
    {"M", "mute on and off"},
    {"Esc or Back", "quit"},
    {"Enter or B (hold)", "fast-forward story"},
}};

// The font is fixed-width: 8 pixels a half-width character, 16 a full-width one.
constexpr const char* TitleText = "一時停止 / PAUSED";
constexpr int TitleWidth = 4 * 16 + 9 * 8;

}  // namespace

const uint32_t* PauseScreen::Compose(const uint32_t* picture, TextRenderer& text,
                                     const MasterVolume& volume, bool sound_off) {
  if (!canvas_) canvas_ = std::make_unique<Canvas>();
  Canvas& screen = *canvas_;
  screen.CopyFrom(picture);
  screen.SetOpacity(Dimming);
  screen.PaintBox(0, 0, Canvas::Width, Canvas::Height, PackColor(0, 0, 0), true);
  screen.SetOpacity(255);
  screen.PaintBox(Left, Top, Right, Bottom, Panel, true);
  screen.PaintBox(Left, Top, Right, Bottom, Frame, false);
  text.Draw(screen, (Canvas::Width - TitleWidth) / 2, Top + 16, Title, TitleText);
  int y = FirstRow;
  for (const ControlLine& line : Controls) {
    text.Draw(screen, KeyColumn, y, Keys, line.keys);
    text.Draw(screen, WordColumn, y, Words, line.words);
    y += RowStep;
  }
  DrawVolume(text, volume, sound_off);
  return screen.pixels();
}

void PauseScreen::DrawVolume(TextRenderer& text, const MasterVolume& volume, bool sound_off) {
  Canvas& screen = *canvas_;
  const int y = FirstRow + static_cast<int>(Controls.size()) * RowStep + 4;
  text.Draw(screen, KeyColumn, y, Words, "volume");
  if (sound_off) {
    text.Draw(screen, WordColumn - 160, y, Words, "no sound in this run (--mute)");
    return;
  }
  // One cell a step: lit up to the level, dim above it and all dim when muted.
  constexpr int Cell = 10, Gap = 4, BarLeft = KeyColumn + 64;
  for (int step = 1; step <= MasterVolume::Steps; ++step) {
    const int x = BarLeft + (step - 1) * (Cell + Gap);
    const bool lit = !volume.muted() && step <= volume.level();
    screen.PaintBox(x, y + 3, x + Cell, y + 3 + Cell, lit ? Keys : Frame, lit);
  }
  const std::string level =
      volume.muted() ? "muted"
                     : std::to_string(volume.level()) + " / " + std::to_string(MasterVolume::Steps);
  text.Draw(screen, WordColumn, y, Words, level);
}

}  // namespace ostravik
