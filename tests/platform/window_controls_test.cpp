// The window's own keys and buttons, its size on the display and the mouse
// cursor, as plain functions of plain values.
#include "platform/sdl/window/window_controls.h"

#include <gtest/gtest.h>

#include "platform/sdl/window/cursor.h"
#include "platform/sdl/window/window_fit.h"

namespace ostravik {
namespace {

// Each row is one key with its modifiers, looked up once for a running game and once for the pause
// screen. The same key may mean different things in the two: Escape pauses first and quits from
// the pause screen, so two presses leave the game.
TEST(WindowControlsTest, KeysPlayingAndPaused) {
  using A = WindowAction;
  const struct {
    SDL_Keycode key;
    Uint16 mod;
    A playing, paused;
  } table[] = {
      {SDLK_ESCAPE, KMOD_NONE, A::Pause, A::Quit},
      {SDLK_p, KMOD_NONE, A::Pause, A::Resume},
      {SDLK_RETURN, KMOD_NONE, A::None, A::Resume},  // Enter is button 10 while playing
      {SDLK_KP_ENTER, KMOD_NONE, A::None, A::Resume},
      {SDLK_RETURN, KMOD_LALT, A::ToggleFullscreen, A::ToggleFullscreen},
      {SDLK_F11, KMOD_NONE, A::ToggleFullscreen, A::ToggleFullscreen},
      {SDLK_F12, KMOD_NONE, A::Screenshot, A::Screenshot},
      {SDLK_MINUS, KMOD_NONE, A::Quieter, A::Quieter},
      {SDLK_KP_MINUS, KMOD_NONE, A::Quieter, A::Quieter},
      {SDLK_PLUS, KMOD_NONE, A::Louder, A::Louder},
      {SDLK_EQUALS, KMOD_LSHIFT, A::Louder, A::Louder},
      {SDLK_KP_PLUS, KMOD_NONE, A::Louder, A::Louder},
      {SDLK_m, KMOD_NONE, A::ToggleMute, A::ToggleMute},
      {SDLK_s, KMOD_NONE, A::None, A::NextSpeed},  // playing, S is a button of the game's
      {SDLK_h, KMOD_NONE, A::None, A::ToggleHoldToMash},
      {SDLK_t, KMOD_NONE, A::None, A::ToggleOnePressForTwo},
      {SDLK_z, KMOD_NONE, A::None, A::None},
      {SDLK_BACKSPACE, KMOD_NONE, A::None, A::None},
  };
  for (const auto& c : table) {
    EXPECT_EQ(KeyAction(c.key, c.mod, false), c.playing) << SDL_GetKeyName(c.key);
    EXPECT_EQ(KeyAction(c.key, c.mod, true), c.paused) << SDL_GetKeyName(c.key);
  }
}

// The pressed value is a set of bits, so a row can hold several buttons at once. Start together
// with Back gives Start's action in both states, which keeps a paused player from quitting when
// both go down in the same step.
TEST(WindowControlsTest, PadButtonsPlayingAndPaused) {
  using A = WindowAction;
  constexpr PadBits Back = PadButton(9), Start = PadButton(10);
  const struct {
    PadBits pressed;
    A playing, paused;
  } table[] = {
      {Start, A::Pause, A::Resume},
      {Back, A::None, A::Quit},
      {PadRight, A::None, A::Louder},
      {PadLeft, A::None, A::Quieter},
      {PadDown, A::None, A::NextSpeed},
      {PadButton(3), A::None, A::ToggleHoldToMash},
      {PadButton(4), A::None, A::ToggleOnePressForTwo},
      {PadButton(1) | PadButton(2) | PadUp, A::None, A::None},
      {Start | Back, A::Pause, A::Resume},
  };
  for (const auto& c : table) {
    EXPECT_EQ(PadAction(c.pressed, false), c.playing) << c.pressed;
    EXPECT_EQ(PadAction(c.pressed, true), c.paused) << c.pressed;
  }
}

// The second value is a direction in hundredths of a degree, clockwise from up: 9000 is right,
// 18000 down, 27000 left. Up has no bit in the result, so 4500, up and right, gives PadRight
// alone, and 0 gives nothing.
TEST(WindowControlsTest, DPadAndStickBothSteerThePauseScreen) {
  EXPECT_EQ(PadControls({0, 9000, 0, 0}), PadRight);
  EXPECT_EQ(PadControls({0, 4500, 0, 0}), PadRight);
  EXPECT_EQ(PadControls({0, 27000, 0, 0}), PadLeft);
  EXPECT_EQ(PadControls({0, 0, 0, 0}), 0u);
  EXPECT_EQ(PadControls({0, 18000, 0, 0}), PadDown);
  EXPECT_EQ(PadControls({0, 13500, 0, 0}), PadRight | PadDown);
  EXPECT_EQ(PadControls({0, 22500, 0, 0}), PadLeft | PadDown);
  // With -1 the direction adds nothing, so PadLeft comes from the -1000 that follows it, and the
  // button bit passes through beside it.
  EXPECT_EQ(PadControls({0x2000, -1, -1000, 0}), 0x2000u | PadLeft);
}

// Next remembers the controls of the call before and returns the bits that are set now but were
// not then, so a held button acts once.
TEST(WindowControlsTest, OnlyNewPressesCount) {
  PressedControls controls;
  EXPECT_EQ(controls.Next(0x2000), 0x2000u);
  EXPECT_EQ(controls.Next(0x2000), 0u);
  // 0x2000 is still held from the last call, so of 0x3000 only 0x1000 is new.
  EXPECT_EQ(controls.Next(0x3000), 0x1000u);
  // The release has to be seen by a call of its own; after it, 0x2000 counts as a new press.
  EXPECT_EQ(controls.Next(0), 0u);
  EXPECT_EQ(controls.Next(0x2000), 0x2000u);
}

TEST(WindowFitTest, NeverLargerThanTheDisplay) {
  // Scale 3 would just fit the width, 1920, but needs a height of 1440; 1050 holds the 960 of
  // scale 2.
  const WindowSize full_hd{1920, 1050};
  const struct {
    // 0 asks for no particular scale.
    int scale;
    std::optional<WindowSize> size, usable;
    WindowSize opened;
    int drawn_scale;
    const char* note;
  } table[] = {
      // Nothing asked for: the largest whole multiple that fits, drawn to fit
      // the window as the player resizes it.
      {0, std::nullopt, full_hd, {1280, 960}, 0, ""},
      {0, std::nullopt, WindowSize{1280, 960}, {1280, 960}, 0, ""},
      {0, std::nullopt, WindowSize{1280, 959}, {640, 480}, 0, ""},
      {0, std::nullopt, WindowSize{2560, 1440}, {1920, 1440}, 0, ""},
      {0, std::nullopt, std::nullopt, {640, 480}, 0, ""},
      {2, std::nullopt, full_hd, {1280, 960}, 2, ""},
      {3,
       std::nullopt,
       full_hd,
       {1280, 960},
       2,
       "scale 3 does not fit the display (1920 x 1050); opening at scale 2"},
      {16,
       std::nullopt,
       WindowSize{800, 600},
       {640, 480},
       1,
       "scale 16 does not fit the display (800 x 600); opening at scale 1"},
      // Not even one whole multiple fits: the picture is scaled to the display.
      {1, std::nullopt, WindowSize{600, 400}, {600, 400}, 0, ""},
      {0, std::nullopt, WindowSize{600, 400}, {600, 400}, 0, ""},
      // A remembered size, kept within the display; a scale wins over it.
      {0, WindowSize{1000, 700}, full_hd, {1000, 700}, 0, ""},
      {0, WindowSize{3000, 700}, full_hd, {1920, 700}, 0, ""},
      {2, WindowSize{1000, 700}, full_hd, {1280, 960}, 2, ""},
      // Without a display size, what is asked for opens.
      {5, std::nullopt, std::nullopt, {3200, 2400}, 5, ""},
  };
  for (const auto& c : table) {
    const WindowFit fit = FitWindow(c.scale, c.size, c.usable);
    EXPECT_EQ(fit.size, c.opened) << c.scale << " " << c.note;
    EXPECT_EQ(fit.scale, c.drawn_scale) << c.scale << " " << c.note;
    // Rows with an empty note demand silence: a remembered 3000 x 700 becomes 1920 x 700, and
    // scale 1 gives way to 600 x 400, without a message.
    EXPECT_EQ(fit.note, c.note);
  }
}

TEST(CursorTest, HiddenInFullscreenAndTwoSecondsAfterTheLastMove) {
  CursorVisibility cursor;
  // Time 0 must not pass for a move made at 0.
  EXPECT_FALSE(cursor.Visible(0, false));
  EXPECT_FALSE(cursor.Visible(100000, false));
  cursor.Moved(100000);
  EXPECT_TRUE(cursor.Visible(100000, false));
  EXPECT_FALSE(cursor.Visible(100000, true));
  EXPECT_TRUE(cursor.Visible(101999, false));
  // The limit is exclusive: 1999 ms after the move the cursor still shows, at 2000 ms it is gone.
  EXPECT_FALSE(cursor.Visible(102000, false));
  cursor.Moved(101500);
  // Having been hidden at this same time does not stick; the answer follows the latest move, now
  // 500 ms ago.
  EXPECT_TRUE(cursor.Visible(102000, false));
}

}  // namespace
}  // namespace ostravik
