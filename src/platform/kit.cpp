/*
 * Answers controller and key reads from the one FrameInput that UseFrameInput stored, so they
 * change only when the next is handed over. Formatted text is measured, built in a kept buffer and
 * passed to DrawText.
 */
#include "platform/kit.h"

#include <cstdarg>
#include <cstdio>
#include <iterator>

namespace ostravik {

namespace {

// The game has one controller, with one hat.
constexpr int GamePad = 1;
constexpr int GameHat = 0;

}  // namespace

bool FrameInput::KeyDown(int scan_code) const {
  // The position in BattleKeys is the bit number: KeyX is at index 1, so bit 1 of keys answers for
  // it.
  for (size_t i = 0; i < std::size(BattleKeys); ++i) {
    if (BattleKeys[i] == scan_code) return (keys >> i) & 1u;
  }
  return false;
}

PadBits Kit::ReadPadButtons(int pad) { return pad == GamePad ? frame_input_.pad : 0; }

void Kit::ReadPadStick(int* x_out, int* y_out, int pad) {
  const bool ours = pad == GamePad;
  if (x_out != nullptr) *x_out = ours ? frame_input_.stick_x : 0;
  if (y_out != nullptr) *y_out = ours ? frame_input_.stick_y : 0;
}

int Kit::ReadPadHat(int pad, int hat) {
  return pad == GamePad && hat == GameHat ? frame_input_.hat : -1;
}

int Kit::IsKeyDown(int scan_code) { return frame_input_.KeyDown(scan_code) ? 1 : 0; }

void Kit::PrintFormatted(int x, int y, Color color, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list sizing;
  // Measuring uses up an argument list, so it gets a copy and args stays fresh for the second
  // pass.
  va_copy(sizing, args);
  const int length = std::vsnprintf(nullptr, 0, format, sizing);
  va_end(sizing);
  if (length < 0) {
    va_end(args);
    return;
  }
  formatted_.resize(static_cast<size_t>(length));
  // The extra byte is the terminator's: "180.0" has length 5 and needs 6.
  std::vsnprintf(formatted_.data(), formatted_.size() + 1, format, args);
  va_end(args);
  DrawText(x, y, color, formatted_);
}

}  // namespace ostravik
