// The player's side of the window, apart from the game: pausing, standing
// still while the window is in the background, the master volume, the assists,
// fullscreen, screenshots, the mouse cursor, the notices that answer the
// player, and the settings the player changes on the way. The game never
// sees any of it act. It reaches the window, the sound and the clock through
// small interfaces, so that it can be checked without a device.
#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <functional>

#include "platform/kit_options.h"
#include "platform/sdl/image/canvas.h"
#include "platform/sdl/image/text.h"
#include "platform/sdl/input/pad_mapping.h"
#include "platform/sdl/settings/settings_keeper.h"
#include "platform/sdl/sound/heard_sound.h"
#include "platform/sdl/sound/master_volume.h"
#include "platform/sdl/window/cursor.h"
#include "platform/sdl/window/notice.h"
#include "platform/sdl/window/pause_screen.h"
#include "platform/sdl/window/session_window.h"
#include "platform/sdl/window/window_controls.h"

namespace ostravik {

struct SessionParts {
  SessionWindow& window;
  // The game's picture as last presented: the pause screen dims it, a
  // screenshot saves it.
  const Canvas& picture;
  TextRenderer& text;
  // Milliseconds by any clock that only goes forward.
  std::function<uint64_t()> clock;
};

class PlayerSession {
 public:
  // `settings` as the player left them; `sound_off` when the run has no
  // sound at all (--mute), whatever the volume.
  PlayerSession(SessionParts parts, SettingsKeeper settings, bool sound_off);

  // Takes the events that belong to the window rather than to the game:
  // closing, focus, size, the window's own keys and the mouse. False for an
  // event that the game's input is to have.
  bool Handle(const SDL_Event& event);
  // Controller 1 as it is now: Start pauses; on the pause screen Start
  // resumes, Back quits, and left and right change the volume.
  void HandlePad(const PadReading& reading);
  // Once a frame: the cursor hides when its time is up, and changed settings
  // are written when theirs is.
  void Update();
  // While the window is in the background or the player has paused.
  bool StandsStill() const { return (!active_ || paused_) && !closed_; }
  // Waits as long as StandsStill(), with the sound held and the pause screen
  // on view. `wait` waits a moment for the player, hands what came to Handle
  // and HandlePad, and answers false when the game is to stop: then so does
  // StandStill.
  bool StandStill(const std::function<bool()>& wait);
  // `picture` with the notice on view over it, or `picture` itself.
  const uint32_t* WithNotice(const uint32_t* picture);
  // The assists in force: the settings' with the command line's choice over
  // them. `told` hears them now and after each change on the pause screen.
  void UseAssists(const AssistChoice& chosen, std::function<void(const Assists&)> told);
  // Where the master volume is heard; null for nowhere.
  void Hear(HeardSound* sound);
  // The game ends: the settings not yet written are, and the sound is no
  // longer the session's.
  void End();

  bool closed() const { return closed_; }
  bool paused() const { return paused_; }
  const MasterVolume& volume() const { return volume_; }
  const Assists& assists() const { return assists_; }
  const Settings& settings() const { return settings_.settings(); }
  const Notice& notice() const { return notice_; }

 private:
  bool HandleKey(const SDL_KeyboardEvent& key);
  void HandleWindowEvent(SDL_WindowEventID event);
  void Act(WindowAction action);
  void ToggleFullscreen();
  void ChangeVolume(WindowAction action);
  void ChangeAssist(WindowAction action);
  void SaveScreenshot();
  void ShowNotice(std::string words);
  void ShowPauseScreen();
  void ShowCursorIfDue();
  void ChangeSettings(const std::function<void(Settings&)>& change);

  SessionWindow& window_;
  const Canvas& picture_;
  TextRenderer& text_;
  std::function<uint64_t()> clock_;
  SettingsKeeper settings_;
  const bool sound_off_;
  HeardSound* sound_ = nullptr;
  MasterVolume volume_;
  Assists assists_;
  std::function<void(const Assists&)> assists_told_;
  PauseScreen pause_screen_;
  Notice notice_;
  CursorVisibility cursor_;
  PressedControls pad_controls_;
  bool closed_ = false;
  bool active_ = true;
  bool paused_ = false;
  bool pause_shown_ = false;      // the pause screen on view is up to date
  bool notice_on_pause_ = false;  // the pause screen on view shows a notice
  bool cursor_shown_ = true;
};

}  // namespace ostravik
