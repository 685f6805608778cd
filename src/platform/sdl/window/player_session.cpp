/*
 * Ties the player's input to the window, sound, settings and notices. Keys and pad readings are
 * turned into window actions that all pass through Act, which changes the state and asks for a
 * fresh pause screen; changed settings go to the keeper, which writes them later from Update or at
 * End. While the game must stand still, StandStill runs its own loop around the caller's wait. The
 * one clock given at construction times notices, cursor and settings alike, so their times can be
 * compared.
 */
#include "platform/sdl/window/player_session.h"

#include <iterator>
#include <string>
#include <utility>

#include "platform/sdl/window/screenshot.h"

namespace ostravik {

// The later members read settings_, not the parameter, which has been moved from by then. The
// pause screen takes its key names from the keyboard layout here, once.
PlayerSession::PlayerSession(SessionParts parts, SettingsKeeper settings, bool sound_off)
    : window_(parts.window),
      picture_(parts.picture),
      text_(parts.text),
      clock_(std::move(parts.clock)),
      settings_(std::move(settings)),
      sound_off_(sound_off),
      volume_(settings_.settings().volume, settings_.settings().mute),
      assists_(settings_.settings().assists),
      pause_screen_(settings_.settings().keyboard) {}

// True means the event is used up here; false leaves it to the caller, as with key releases and
// keys that have no window action.
bool PlayerSession::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      return true;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(static_cast<SDL_WindowEventID>(event.window.event));
      return true;
    case SDL_KEYDOWN:
      return HandleKey(event.key);
    case SDL_MOUSEMOTION:
      cursor_.Moved(clock_());
      return true;
    default:
      return false;
  }
}

bool PlayerSession::HandleKey(const SDL_KeyboardEvent& key) {
  // A key held down repeats for neither the window nor the game.
  if (key.repeat) return true;
  // What a key does depends on whether the game is paused, so paused_ goes along.
  const WindowAction action = KeyAction(key.keysym.sym, key.keysym.mod, paused_);
  Act(action);
  return action != WindowAction::None;
}

void PlayerSession::HandleWindowEvent(SDL_WindowEventID event) {
  switch (event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      active_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      active_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A window the player has resized opens at that size next time.
      if (!window_.fullscreen() && window_.size() != window_.opened_size()) {
        ChangeSettings([this](Settings& settings) {
          settings.size = window_.size();
          settings.scale = 0;
        });
      }
      // The window's contents may be gone after a resize or an expose, so StandStill has to draw
      // the pause screen again.
      pause_shown_ = false;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      pause_shown_ = false;
      break;
    default:
      break;
  }
}

void PlayerSession::HandlePad(const PadReading& reading) {
  Act(PadAction(pad_controls_.Next(PadControls(reading)), paused_));
}

void PlayerSession::Act(WindowAction action) {
  switch (action) {
    case WindowAction::None:
      // Returns early, so that a key or pad reading without an action does not have the pause
      // screen composed anew.
      return;
    case WindowAction::ToggleFullscreen:
      ToggleFullscreen();
      break;
    case WindowAction::Screenshot:
      SaveScreenshot();
      break;
    case WindowAction::Pause:
      paused_ = true;
      break;
    case WindowAction::Resume:
      paused_ = false;
      break;
    case WindowAction::Quit:
      closed_ = true;
      break;
    case WindowAction::Louder:
    case WindowAction::Quieter:
    case WindowAction::ToggleMute:
      ChangeVolume(action);
      break;
    case WindowAction::NextSpeed:
    case WindowAction::ToggleHoldToMash:
    case WindowAction::ToggleOnePressForTwo:
      ChangeAssist(action);
      break;
  }
  // The pause screen shows the volume and assists, and notices lie over it, so an action makes the
  // drawn one stale.
  pause_shown_ = false;
}

void PlayerSession::ToggleFullscreen() {
  window_.ToggleFullscreen();
  // Read back from the window rather than flipped here, so that setting and notice agree with what
  // the window reports.
  const bool fullscreen = window_.fullscreen();
  ChangeSettings([fullscreen](Settings& settings) { settings.fullscreen = fullscreen; });
  ShowNotice(fullscreen ? "fullscreen (F11: window)" : "window (F11: fullscreen)");
}

void PlayerSession::ChangeVolume(WindowAction action) {
  // A --mute run has no sound device to be louder on.
  if (sound_off_) {
    ShowNotice("no sound in this run (--mute)");
    return;
  }
  if (action == WindowAction::Louder) volume_.Louder();
  if (action == WindowAction::Quieter) volume_.Quieter();
  if (action == WindowAction::ToggleMute) volume_.ToggleMute();
  ChangeSettings([this](Settings& settings) {
    settings.volume = volume_.level();
    settings.mute = volume_.muted();
  });
  // Without a sound attached the new level is still kept; Hear applies it when one comes.
  if (sound_) sound_->SetMasterGain(volume_.Gain());
  ShowNotice(volume_.muted() ? std::string("muted (M: sound on)")
                             : "volume " + std::to_string(volume_.level()) + " / " +
                                   std::to_string(MasterVolume::Steps));
}

namespace {

const char* OnOrOff(bool on) { return on ? "on" : "off"; }

// Steps through GameSpeeds and wraps round: the last speed, or one not in the list, leads to the
// first. The loop stops one short of the end, so i + 1 stays inside the table.
int NextSpeed(int speed) {
  for (size_t i = 0; i + 1 < std::size(GameSpeeds); ++i) {
    if (GameSpeeds[i] == speed) return GameSpeeds[i + 1];
  }
  return GameSpeeds[0];
}

}  // namespace

void PlayerSession::UseAssists(const AssistChoice& chosen,
                               std::function<void(const Assists&)> told) {
  // Merged for this run without ChangeSettings, and the listener hears the starting values at
  // once, not just later changes.
  assists_ = chosen.Over(settings_.settings().assists);
  assists_told_ = std::move(told);
  if (assists_told_) assists_told_(assists_);
}

// Only the assist changed is kept in the settings: one the command line chose
// for this run stays out of them until the player changes it.
void PlayerSession::ChangeAssist(WindowAction action) {
  std::string words;
  if (action == WindowAction::NextSpeed) {
    assists_.speed = NextSpeed(assists_.speed);
    ChangeSettings([this](Settings& settings) { settings.assists.speed = assists_.speed; });
    words = "game speed " + std::to_string(assists_.speed) + " %";
  } else if (action == WindowAction::ToggleHoldToMash) {
    assists_.hold_to_mash = !assists_.hold_to_mash;
    ChangeSettings(
        [this](Settings& settings) { settings.assists.hold_to_mash = assists_.hold_to_mash; });
    words = std::string("hold to mash ") + OnOrOff(assists_.hold_to_mash);
  } else {
    assists_.one_press_for_two = !assists_.one_press_for_two;
    ChangeSettings([this](Settings& settings) {
      settings.assists.one_press_for_two = assists_.one_press_for_two;
    });
    words = std::string("one press for two ") + OnOrOff(assists_.one_press_for_two);
  }
  ShowNotice(words);
  if (assists_told_) assists_told_(assists_);
}

void PlayerSession::SaveScreenshot() {
  // Taken from the game's own picture, so no notice or pause screen is in it; an empty name gives
  // no notice.
  const std::string name = SaveTimedScreenshot(picture_.pixels());
  if (!name.empty()) ShowNotice("screenshot " + name);
}

void PlayerSession::ShowNotice(std::string words) { notice_.Show(std::move(words), clock_()); }

// Edits a copy and hands it over whole with the time. The change runs before this returns, so
// callers may capture locals by reference.
void PlayerSession::ChangeSettings(const std::function<void(Settings&)>& change) {
  Settings changed = settings_.settings();
  change(changed);
  settings_.Set(changed, clock_());
}

// Needs calling regularly, as cursor hiding and settings writing depend on time passing;
// StandStill does it for its own loop.
void PlayerSession::Update() {
  ShowCursorIfDue();
  settings_.WriteIfDue(clock_());
}

void PlayerSession::ShowCursorIfDue() {
  const bool visible = cursor_.Visible(clock_(), window_.fullscreen());
  // The window is told only when the answer changes, not on each update.
  if (visible == cursor_shown_) return;
  window_.ShowCursor(visible);
  cursor_shown_ = visible;
}

// The loop itself never ends a pause: wait has to let events reach Handle or HandlePad. It answers
// false only when wait did; the sound is resumed either way.
bool PlayerSession::StandStill(const std::function<bool()>& wait) {
  if (sound_) sound_->Pause(true);
  bool stopped = false;
  while (StandsStill() && !stopped) {
    // A notice on the pause screen goes when its time is up.
    if (notice_on_pause_ && !notice_.Visible(clock_())) pause_shown_ = false;
    // A game that is merely inactive stands still without the pause screen.
    if (paused_ && !pause_shown_) ShowPauseScreen();
    stopped = !wait();
    Update();
  }
  if (sound_) sound_->Pause(false);
  return !stopped;
}

// Over the picture the game presented last, which the back buffer still
// holds: the game draws its next frame only after the wait is over.
void PlayerSession::ShowPauseScreen() {
  // One reading of the clock serves both drawing and flag. With two, a notice could be drawn yet
  // noted as gone, and StandStill would never clear it. A notice shown at 5000 ms is still drawn
  // at 6199; from 6200 one redraw removes it and resets the flag.
  const uint64_t now = clock_();
  const uint32_t* paused =
      pause_screen_.Compose(picture_.pixels(), text_, volume_, sound_off_, assists_);
  window_.Show(notice_.Over(paused, text_, now));
  notice_on_pause_ = notice_.Visible(now);
  pause_shown_ = true;
}

const uint32_t* PlayerSession::WithNotice(const uint32_t* picture) {
  return notice_.Over(picture, text_, clock_());
}

// Null detaches the sound. The pointer is kept after the call, so the object must live until End
// or another Hear replaces it.
void PlayerSession::Hear(HeardSound* sound) {
  sound_ = sound;
  if (sound_) sound_->SetMasterGain(volume_.Gain());
}

void PlayerSession::End() {
  // Writes what Update has not yet got round to; dropping sound_ then keeps later calls from
  // reaching it.
  settings_.Flush();
  sound_ = nullptr;
  closed_ = true;
}

}  // namespace ostravik
