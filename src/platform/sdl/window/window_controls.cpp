/*
 * Maps keys and pad controls to window actions, with the paused state deciding between several
 * meanings. Nothing is stored or carried out here: the caller passes in the state and acts on the
 * answer. Keys go through one ordered chain of tests, while a pad reading is first reduced to bits
 * and then matched against them.
 */
#include "platform/sdl/window/window_controls.h"

namespace ostravik {
namespace {

constexpr PadBits Back = PadButton(9);
constexpr PadBits Start = PadButton(10);

bool IsEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

WindowAction VolumeAction(SDL_Keycode key) {
  switch (key) {
    case SDLK_PLUS:
    case SDLK_EQUALS:  // + without Shift on most layouts
    case SDLK_KP_PLUS:
      return WindowAction::Louder;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return WindowAction::Quieter;
    case SDLK_m:
      return WindowAction::ToggleMute;
    default:
      return WindowAction::None;
  }
}

// The assists change only on the pause screen: playing, these keys are the game's.
WindowAction AssistKeyAction(SDL_Keycode key) {
  switch (key) {
    case SDLK_s:
      return WindowAction::NextSpeed;
    case SDLK_h:
      return WindowAction::ToggleHoldToMash;
    case SDLK_t:
      return WindowAction::ToggleOnePressForTwo;
    default:
      return WindowAction::None;
  }
}

}  // namespace

// The order matters: Alt+Enter is tested before plain Enter, so on the pause screen it switches
// fullscreen instead of resuming.
WindowAction KeyAction(SDL_Keycode key, Uint16 modifiers, bool paused) {
  if (key == SDLK_F11 || (IsEnter(key) && (modifiers & KMOD_ALT))) {
    return WindowAction::ToggleFullscreen;
  }
  if (key == SDLK_F12) return WindowAction::Screenshot;
  if (key == SDLK_ESCAPE) return paused ? WindowAction::Quit : WindowAction::Pause;
  if (key == SDLK_p) return paused ? WindowAction::Resume : WindowAction::Pause;
  if (paused && IsEnter(key)) return WindowAction::Resume;
  if (paused && AssistKeyAction(key) != WindowAction::None) return AssistKeyAction(key);
  return VolumeAction(key);
}

// Goes by the key's position, not its letter. Enter and the assist keys are left out, since while
// playing they belong to the game.
bool IsWindowKey(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_P:
    case SDL_SCANCODE_M:
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_EQUALS:
    case SDL_SCANCODE_KP_MINUS:
    case SDL_SCANCODE_KP_PLUS:
    case SDL_SCANCODE_F11:
    case SDL_SCANCODE_F12:
      return true;
    default:
      return false;
  }
}

// Needs newly pressed bits: a Start still held would pause on one reading and resume on the next.
// The first match wins, so Start with Back resumes.
WindowAction PadAction(PadBits pressed, bool paused) {
  if (!paused) return pressed & Start ? WindowAction::Pause : WindowAction::None;
  if (pressed & Start) return WindowAction::Resume;
  if (pressed & Back) return WindowAction::Quit;
  if (pressed & PadRight) return WindowAction::Louder;
  if (pressed & PadLeft) return WindowAction::Quieter;
  if (pressed & PadDown) return WindowAction::NextSpeed;
  if (pressed & PadButton(3)) return WindowAction::ToggleHoldToMash;
  if (pressed & PadButton(4)) return WindowAction::ToggleOnePressForTwo;
  return WindowAction::None;
}

PadBits PadControls(const PadReading& reading) {
  PadBits controls = PadBitsOf(reading);
  // A negative hat is centred and adds nothing.
  if (reading.hat >= 0) {
    // Right is 9000, down 18000 and left 27000 hundredths of a degree;
    // diagonals count.
    const int degrees = reading.hat / 100;
    // The bounds are exclusive: 13500 gives 135 degrees, both right and down, while 18000 gives
    // down alone. Up, at 0, adds no bit here.
    if (degrees > 0 && degrees < 180) controls |= PadRight;
    if (degrees > 180) controls |= PadLeft;
    if (degrees > 90 && degrees < 270) controls |= PadDown;
  }
  return controls;
}

}  // namespace ostravik
