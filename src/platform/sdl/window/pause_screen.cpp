#include "platform/sdl/window/pause_screen.h"

#include <SDL_keyboard.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ostravik {
namespace {

constexpr int Dimming = 160;
constexpr Color Panel = PackColor(16, 16, 32);
constexpr Color Frame = PackColor(200, 200, 220);
constexpr Color Title = PackColor(255, 255, 255);
constexpr Color Keys = PackColor(255, 220, 120);
constexpr Color Words = PackColor(220, 220, 220);

constexpr int Left = 96, Top = 92, Right = 544, Bottom = 388;
constexpr int KeyColumn = 120, WordColumn = 344;
constexpr int FirstRow = Top + 56, RowStep = 24;
// The font is fixed-width: 8 pixels a half-width character, 16 a full-width one.
constexpr size_t KeyColumnChars = (WordColumn - KeyColumn) / 8;

struct ControlLine {
  const char* keys;
  const char* words;
};

constexpr std::array<ControlLine, 4> Controls = {{
    {"P, Enter or Start", "resume"},
    {"- and ＋ (pad: left, right)", "volume"},
    {"M", "mute on and off"},
    {"Esc or Back", "quit"},
}};
// The line after them is for the game rather than this screen, and the one
// that a new player looks for in the long story before the first stage.
constexpr const char* FastForwardWords = "fast-forward story";
constexpr int Lines = static_cast<int>(Controls.size()) + 1;

// The assists below the volume: the keys that change each, and its name
// with its value in the words column.
constexpr std::array<ControlLine, 3> AssistLines = {{
    {"S or pad down", "game speed"},
    {"H or pad X", "hold to mash"},
    {"T or pad Y", "one press for two"},
}};

constexpr const char* TitleText = "一時停止 / PAUSED";
constexpr int TitleWidth = 4 * 16 + 9 * 8;

// SDL's name of the key, which settings.ini takes too; Enter as the keyboard has it written.
std::string KeyName(SDL_Scancode key) {
  const std::string_view name = SDL_GetScancodeName(key);
  return name == "Return" ? "Enter" : std::string(name);
}

bool FastForwards(KeyControl control) {
  return control == KeyControl::Button2 || control == KeyControl::Button10;
}

}  // namespace

std::string FastForwardKeys(const KeyboardLayout& layout) {
  std::vector<std::string> names;
  for (int key = SDL_SCANCODE_UNKNOWN + 1; key < SDL_NUM_SCANCODES; ++key) {
    const auto scancode = static_cast<SDL_Scancode>(key);
    if (FastForwards(layout.ControlOf(scancode))) names.push_back(KeyName(scancode));
  }
  const std::string pad = "pad B (hold)";
  for (size_t count = names.size(); count > 0; --count) {
    std::string line = names[0];
    for (size_t i = 1; i < count; ++i) line += ", " + names[i];
    line += " or " + pad;
    if (line.size() <= KeyColumnChars) return line;
  }
  return pad;
}

PauseScreen::PauseScreen(const KeyboardLayout& layout)
    : fast_forward_keys_(FastForwardKeys(layout)) {}

const uint32_t* PauseScreen::Compose(const uint32_t* picture, TextRenderer& text,
                                     const MasterVolume& volume, bool sound_off,
                                     const Assists& assists) {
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
  text.Draw(screen, KeyColumn, y, Keys, fast_forward_keys_);
  text.Draw(screen, WordColumn, y, Words, FastForwardWords);
  DrawVolume(text, volume, sound_off);
  DrawAssists(text, assists);
  return screen.pixels();
}

void PauseScreen::DrawAssists(TextRenderer& text, const Assists& assists) {
  Canvas& screen = *canvas_;
  const std::array<std::string, 3> values = {
      std::to_string(assists.speed) + " %",
      assists.hold_to_mash ? "on" : "off",
      assists.one_press_for_two ? "on" : "off",
  };
  int y = FirstRow + (Lines + 1) * RowStep + 8;
  for (size_t i = 0; i < AssistLines.size(); ++i) {
    text.Draw(screen, KeyColumn, y, Keys, AssistLines[i].keys);
    text.Draw(screen, WordColumn, y, Words, std::string(AssistLines[i].words) + ": " + values[i]);
    y += RowStep;
  }
}

void PauseScreen::DrawVolume(TextRenderer& text, const MasterVolume& volume, bool sound_off) {
  Canvas& screen = *canvas_;
  const int y = FirstRow + Lines * RowStep + 4;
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
