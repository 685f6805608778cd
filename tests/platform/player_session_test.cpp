// The player's session with a stand-in window, sound and settings file, and
// a clock the test moves: what the window's keys, the pad, the window's
// events and the passing time do.
#include "platform/sdl/window/player_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ostravik {
namespace {

constexpr size_t Pixels = static_cast<size_t>(Canvas::Width) * Canvas::Height;
constexpr PadBits Back = PadButton(9), Start = PadButton(10);

class StandInWindow : public SessionWindow {
 public:
  bool fullscreen() const override { return fullscreen_; }
  void ToggleFullscreen() override { fullscreen_ = !fullscreen_; }
  WindowSize size() const override { return size_; }
  WindowSize opened_size() const override { return {640, 480}; }
  void ShowCursor(bool shown) override { cursor_shown = shown; }
  void Show(const uint32_t* pixels) override { shown.emplace_back(pixels, pixels + Pixels); }

  bool fullscreen_ = false;
  WindowSize size_{640, 480};
  bool cursor_shown = true;
  std::vector<std::vector<uint32_t>> shown;  // each picture shown at once, in turn
};

class StandInSound : public HeardSound {
 public:
  void Pause(bool paused) override { pauses.push_back(paused); }
  void SetMasterGain(int master_gain) override { gain = master_gain; }

  std::vector<bool> pauses;
  int gain = -1;
};

SDL_Event Key(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  return event;
}

SDL_Event Repeated(SDL_Keycode key) {
  SDL_Event event = Key(key);
  event.key.repeat = 1;
  return event;
}

SDL_Event Window(SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(what);
  return event;
}

SDL_Event Plain(SDL_EventType type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

class PlayerSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { picture.Clear(PackColor(10, 20, 30)); }

  PlayerSession& Begin(bool sound_off = false, Settings settings = {}) {
    session = std::make_unique<PlayerSession>(
        SessionParts{window, picture, text, [this] { return now; }},
        SettingsKeeper(std::move(settings),
                       [this](const Settings& saved) { written.emplace_back(now, saved); }),
        sound_off);
    session->Hear(&sound);
    return *session;
  }

  // Stands still until the session goes on, the clock moving 10 ms a wait;
  // `at` says what the player does when.
  bool StandStillWith(std::vector<std::pair<uint64_t, SDL_Event>> at, uint64_t stop_at = ~0ull) {
    size_t next = 0;
    return session->StandStill([&] {
      now += 10;
      while (next < at.size() && at[next].first <= now) session->Handle(at[next++].second);
      return now < stop_at;
    });
  }

  // At `at` by the clock: the events, then what the session does once a frame.
  void Frame(uint64_t at, const std::vector<SDL_Event>& events) {
    now = at;
    for (const SDL_Event& event : events) session->Handle(event);
    session->Update();
  }

  uint64_t now = 0;
  StandInWindow window;
  StandInSound sound;
  Canvas picture;
  TextRenderer text;  // never opened: the panels show without words
  std::vector<std::pair<uint64_t, Settings>> written;
  std::unique_ptr<PlayerSession> session;
};

// What the session is left with after some events; a fresh session is
// playing, in a window, at full volume.
struct After {
  bool taken = true;  // the last event stayed away from the game
  bool paused = false, closed = false, fullscreen = false;
  int level = 10;
  bool muted = false;
  const char* notice = "";
};

TEST_F(PlayerSessionTest, WindowKeysAndEvents) {
  const SDL_Event Esc = Key(SDLK_ESCAPE), P = Key(SDLK_p), Enter = Key(SDLK_RETURN);
  const SDL_Event Minus = Key(SDLK_MINUS), Plus = Key(SDLK_PLUS), M = Key(SDLK_m);
  const SDL_Event AltEnter = Key(SDLK_RETURN, KMOD_LALT), F11 = Key(SDLK_F11);
  const struct {
    const char* what;
    std::vector<SDL_Event> events;
    After after;
    bool sound_off = false;
  } table[] = {
      {"Esc pauses", {Esc}, {.paused = true}},
      {"Esc on the pause screen quits", {Esc, Esc}, {.paused = true, .closed = true}},
      {"P resumes", {P, P}, {}},
      {"Enter resumes", {Esc, Enter}, {}},
      {"Enter is the game's while playing", {Enter}, {.taken = false}},
      {"Z is the game's", {Key(SDLK_z)}, {.taken = false}},
      {"a repeat does nothing", {Repeated(SDLK_ESCAPE)}, {}},
      {"quieter", {Minus}, {.level = 9, .notice = "volume 9 / 10"}},
      {"never below 1", std::vector(12, Minus), {.level = 1, .notice = "volume 1 / 10"}},
      {"never above 10", {Minus, Plus, Plus}, {.notice = "volume 10 / 10"}},
      {"M mutes", {M}, {.muted = true, .notice = "muted (M: sound on)"}},
      {"M again", {M, Minus, M}, {.level = 9, .notice = "volume 9 / 10"}},
      {"F11", {F11}, {.fullscreen = true, .notice = "fullscreen (F11: window)"}},
      {"Alt+Enter twice", {AltEnter, AltEnter}, {.notice = "window (F11: fullscreen)"}},
      {"--mute keeps the volume", {Minus, M}, {.notice = "no sound in this run (--mute)"}, true},
      {"the window closes", {Window(SDL_WINDOWEVENT_CLOSE)}, {.closed = true}},
      {"the game is quit", {Plain(SDL_QUIT)}, {.closed = true}},
      {"a pad arrives for the game", {Plain(SDL_CONTROLLERDEVICEADDED)}, {.taken = false}},
  };
  for (const auto& c : table) {
    window.fullscreen_ = false;
    PlayerSession& player = Begin(c.sound_off);
    bool taken = false;
    for (const SDL_Event& event : c.events) taken = player.Handle(event);
    const After& after = c.after;
    EXPECT_EQ(taken, after.taken) << c.what;
    EXPECT_EQ(player.paused(), after.paused) << c.what;
    EXPECT_EQ(player.closed(), after.closed) << c.what;
    EXPECT_EQ(window.fullscreen(), after.fullscreen) << c.what;
    EXPECT_EQ(player.volume().level(), after.level) << c.what;
    EXPECT_EQ(player.volume().muted(), after.muted) << c.what;
    EXPECT_EQ(player.notice().words(), after.notice) << c.what;
    // What is heard and what is kept follow the volume.
    EXPECT_EQ(sound.gain, MasterVolume(after.level, after.muted).Gain()) << c.what;
    EXPECT_EQ(player.settings().volume, after.level) << c.what;
    EXPECT_EQ(player.settings().mute, after.muted) << c.what;
    EXPECT_EQ(player.settings().fullscreen, after.fullscreen) << c.what;
  }
}

TEST_F(PlayerSessionTest, PadStartPausesAndThePauseScreenTakesBackAndTheDirections) {
  const PadReading none, start{Start}, back{Back};
  const PadReading hat_right{0, 9000}, stick_left{0, -1, -1000, 0};
  const struct {
    const char* what;
    std::vector<PadReading> readings;
    bool paused, closed;
    int level;
  } table[] = {
      {"Start pauses", {start}, true, false, 10},
      {"Start held pauses once", {start, start, start}, true, false, 10},
      {"Start again resumes", {start, none, start}, false, false, 10},
      {"Back is the game's while playing", {back}, false, false, 10},
      {"Back on the pause screen quits", {start, back}, true, true, 10},
      {"left on the pause screen is quieter",
       {start, stick_left, none, stick_left},
       true,
       false,
       8},
      {"right is louder", {start, stick_left, hat_right}, true, false, 10},
      {"the directions are the game's while playing", {stick_left}, false, false, 10},
  };
  for (const auto& c : table) {
    PlayerSession& player = Begin();
    for (const PadReading& reading : c.readings) player.HandlePad(reading);
    EXPECT_EQ(player.paused(), c.paused) << c.what;
    EXPECT_EQ(player.closed(), c.closed) << c.what;
    EXPECT_EQ(player.volume().level(), c.level) << c.what;
  }
}

TEST_F(PlayerSessionTest, PausedItShowsThePauseScreenOverTheGamesPictureUntilResumed) {
  Begin().Handle(Key(SDLK_p));
  ASSERT_TRUE(session->StandsStill());
  EXPECT_TRUE(StandStillWith({{500, Key(SDLK_p)}}));
  EXPECT_FALSE(session->paused());
  EXPECT_EQ(sound.pauses, (std::vector<bool>{true, false}));
  // Shown once, and not again while nothing changed on it.
  ASSERT_EQ(window.shown.size(), 1u);
  EXPECT_NE(window.shown[0], std::vector<uint32_t>(picture.pixels(), picture.pixels() + Pixels));
  for (size_t i = 0; i < Pixels; ++i) ASSERT_EQ(picture.pixels()[i] & 0xFFFFFF, 0x0A141Eu) << i;
}

TEST_F(PlayerSessionTest, APauseScreenNoticeGoesWhenItsTimeIsUp) {
  Begin().Handle(Key(SDLK_p));
  EXPECT_TRUE(StandStillWith({{100, Key(SDLK_MINUS)}, {3000, Key(SDLK_p)}}));
  // Without the notice, with it, and without it again once its time was up.
  ASSERT_EQ(window.shown.size(), 3u);
  EXPECT_NE(window.shown[1], window.shown[2]);
  EXPECT_NE(window.shown[0], window.shown[2]);  // the volume bar went down a step
  EXPECT_FALSE(session->notice().Visible(now));
}

TEST_F(PlayerSessionTest, InTheBackgroundItWaitsWithoutThePauseScreen) {
  Begin().Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(StandStillWith({{200, Window(SDL_WINDOWEVENT_FOCUS_GAINED)}}));
  EXPECT_GE(now, 200u);
  EXPECT_TRUE(window.shown.empty());
  EXPECT_EQ(sound.pauses, (std::vector<bool>{true, false}));

  // Paused, then in the background and back: still paused.
  session->Handle(Key(SDLK_p));
  session->Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
  session->Handle(Window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_TRUE(session->StandsStill());
}

TEST_F(PlayerSessionTest, AStopRequestEndsTheWait) {
  Begin().Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(StandStillWith({}, 150));
  EXPECT_EQ(now, 150u);
  EXPECT_EQ(sound.pauses, (std::vector<bool>{true, false}));
}

TEST_F(PlayerSessionTest, TheCursorShowsForTwoSecondsAfterAMoveAndNeverInFullscreen) {
  Begin();
  const struct {
    uint64_t at;
    std::vector<SDL_Event> events;
    bool shown;
  } table[] = {
      {0, {}, false},
      {100, {Plain(SDL_MOUSEMOTION)}, true},
      {2099, {}, true},
      {2100, {}, false},
      {3000, {Plain(SDL_MOUSEMOTION)}, true},
      {3500, {Key(SDLK_F11)}, false},
      {3600, {Plain(SDL_MOUSEMOTION)}, false},
      {3700, {Key(SDLK_F11)}, true},
  };
  for (const auto& c : table) {
    Frame(c.at, c.events);
    EXPECT_EQ(window.cursor_shown, c.shown) << c.at;
  }
}

// On the pause screen S, H and T (or down, X and Y on a pad) change the
// assists: the run has them at once, the kit is told, and the settings keep
// only the one changed, so that a choice of the command line stays out of
// them. Playing, the keys and buttons are the game's.
TEST_F(PlayerSessionTest, ThePauseScreenChangesTheAssistsAndKeepsOnlyTheChangedOne) {
  Settings kept;
  kept.assists = {100, false, true};
  PlayerSession& player = Begin(false, kept);
  std::vector<Assists> told;
  AssistChoice chosen;
  chosen.hold_to_mash = true;  // --hold-to-mash
  player.UseAssists(chosen, [&told](const Assists& assists) { told.push_back(assists); });
  EXPECT_EQ(told, (std::vector<Assists>{{100, true, true}}));

  player.Handle(Key(SDLK_s));  // playing: the game's button 6
  player.HandlePad(PadReading{PadButton(3)});
  EXPECT_EQ(told.size(), 1u);
  player.HandlePad(PadReading{});

  player.Handle(Key(SDLK_p));
  for (int i = 0; i < 5; ++i) player.Handle(Key(SDLK_s));
  EXPECT_EQ(player.assists().speed, 50);
  player.HandlePad(PadReading{0, 18000});  // the D-pad down
  EXPECT_EQ(player.assists().speed, 100) << "from the slowest back to full speed";
  player.HandlePad(PadReading{});
  player.HandlePad(PadReading{0, 18000});  // the D-pad down
  player.Handle(Key(SDLK_t));
  EXPECT_EQ(told.back(), (Assists{90, true, false}));
  EXPECT_EQ(told.size(), 9u);
  EXPECT_STREQ(player.notice().words().c_str(), "one press for two off");
  EXPECT_EQ(player.settings().assists, (Assists{90, false, false}))
      << "hold to mash came from the command line and was not changed";

  player.HandlePad(PadReading{PadButton(3)});  // X: hold to mash
  EXPECT_EQ(player.assists(), (Assists{90, false, false}));
  EXPECT_EQ(player.settings().assists, (Assists{90, false, false}));
  player.Handle(Key(SDLK_h));
  EXPECT_EQ(player.settings().assists, (Assists{90, true, false}));
  player.End();
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.back().second.assists, (Assists{90, true, false}));
}

// Each change is written within a second of being made, with the ones made
// meanwhile, and what is left at the end; a resize is the player's, a
// fullscreen window is not.
TEST_F(PlayerSessionTest, ChangedSettingsAreWrittenAtMostOnceASecond) {
  Begin();
  const struct {
    uint64_t at;
    std::vector<SDL_Event> events;
    WindowSize size;
    std::vector<uint64_t> written_at;
  } table[] = {
      {0, {}, {640, 480}, {}},
      {100, {Key(SDLK_MINUS)}, {640, 480}, {}},
      {1099, {Key(SDLK_MINUS)}, {640, 480}, {}},
      {1100, {}, {640, 480}, {1100}},
      {1500, {Window(SDL_WINDOWEVENT_SIZE_CHANGED)}, {700, 500}, {1100}},
      {1600, {Window(SDL_WINDOWEVENT_SIZE_CHANGED)}, {800, 600}, {1100}},
      {2500, {Key(SDLK_F11), Window(SDL_WINDOWEVENT_SIZE_CHANGED)}, {1920, 1080}, {1100, 2500}},
      {2600, {Key(SDLK_m)}, {1920, 1080}, {1100, 2500}},
  };
  for (const auto& c : table) {
    window.size_ = c.size;
    Frame(c.at, c.events);
    std::vector<uint64_t> times;
    for (const auto& [at, settings] : written) times.push_back(at);
    EXPECT_EQ(times, c.written_at) << c.at;
  }
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].second.volume, 8);
  EXPECT_FALSE(written[0].second.size.has_value());
  EXPECT_EQ(written[1].second.size, (WindowSize{800, 600}));
  EXPECT_EQ(written[1].second.scale, 0);
  EXPECT_TRUE(written[1].second.fullscreen);
  EXPECT_FALSE(written[1].second.mute);

  session->End();
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[2].first, 2600u);
  EXPECT_TRUE(written[2].second.mute);
  EXPECT_TRUE(session->closed());
}

}  // namespace
}  // namespace ostravik
