// The kit with a window. Needs a display: CTest runs it under xvfb-run.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "fixtures.h"
#include "platform/os/utf8_path.h"
#include "support/shell.h"

namespace ostravik::testing {
namespace {

// A Windows program always has a desktop to open its window on; elsewhere the
// window needs the X display that xvfb-run gives the tests.
bool HasDisplay() {
#ifdef _WIN32
  return true;
#else
  return std::getenv("DISPLAY") != nullptr;
#endif
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    KitOptions options;
    options.mute = true;
    kit = std::make_unique<SdlKit>(options);
    kit->ChangeWindowMode(1);
    kit->SetWindowTitle("Ostravik");
    ASSERT_EQ(kit->KitInit(), 0);
  }
  void TearDown() override { kit.reset(); }

  void PushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    event.window.windowID = SDL_GetWindowID(kit->window().handle());
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
  }
  bool Fullscreen() {
    return (SDL_GetWindowFlags(kit->window().handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }

  std::unique_ptr<SdlKit> kit;
};

TEST_F(WindowTest, OpensCaptionedAndAnswersMinusOneOnceClosed) {
  EXPECT_STREQ(SDL_GetWindowTitle(kit->window().handle()), "Ostravik");
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_EQ(kit->PumpWindowMessages(), -1);
  EXPECT_EQ(kit->PumpWindowMessages(), -1);
}

TEST_F(WindowTest, PresentsSixtyFramesASecond) {
  kit->PresentFrame();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 30; ++i) kit->PresentFrame();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(490));
}

Uint32 RefocusLater(Uint32, void* window_id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  event.window.windowID = static_cast<Uint32>(reinterpret_cast<uintptr_t>(window_id));
  SDL_PushEvent(&event);
  return 0;
}

// An event pushed from SDL's timer thread `ms` from now, as a player's key
// press or a window manager's message would arrive while the game waits.
Uint32 PushOwnedEvent(Uint32, void* event) {
  const std::unique_ptr<SDL_Event> owned(static_cast<SDL_Event*>(event));
  SDL_PushEvent(owned.get());
  return 0;
}

void PushLater(Uint32 ms, const SDL_Event& event) {
  SDL_AddTimer(ms, PushOwnedEvent, new SDL_Event(event));
}

SDL_Event KeyDown(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  return event;
}

void Press(SDL_Keycode key) {
  SDL_Event event = KeyDown(key);
  SDL_PushEvent(&event);
}

SDL_Event WindowEvent(SDL_Window* window, SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(what);
  event.window.windowID = SDL_GetWindowID(window);
  return event;
}

std::chrono::milliseconds Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start);
}

TEST_F(WindowTest, WaitsWhileInactive) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  // Let the focus events of the window's opening go by first.
  for (int i = 0; i < 5; ++i) kit->PresentFrame(), kit->PumpWindowMessages();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  const uintptr_t id = SDL_GetWindowID(kit->window().handle());
  const auto start = std::chrono::steady_clock::now();
  SDL_AddTimer(200, RefocusLater, reinterpret_cast<void*>(id));
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(190));

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  // SDL may hold events pushed after a wait back for one poll; closing while
  // in the background must end the wait either way.
  const int first = kit->PumpWindowMessages();
  EXPECT_EQ(first == -1 ? -1 : kit->PumpWindowMessages(), -1);
}

// A signal asks the game to stop while its window is in the background: the
// wait ends with -1 without the window coming back.
TEST_F(WindowTest, AStopRequestEndsTheWaitInTheBackground) {
  std::atomic<bool> stop{false};
  KitOptions options;
  options.mute = true;
  options.stop_requested = [&stop] { return stop.load(); };
  kit.reset();
  kit = std::make_unique<SdlKit>(options);
  ASSERT_EQ(kit->KitInit(), 0);
  for (int i = 0; i < 5; ++i) kit->PresentFrame(), kit->PumpWindowMessages();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  std::thread signal([&stop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    stop = true;
  });
  EXPECT_EQ(kit->PumpWindowMessages(), -1);
  EXPECT_TRUE(stop.load());
  signal.join();
}

TEST_F(WindowTest, EscPausesUntilPAndTheBackBufferKeepsTheGamesPicture) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  for (int i = 0; i < 5; ++i) kit->PresentFrame(), kit->PumpWindowMessages();
  kit->SetClearColor(10, 20, 30);
  kit->ClearBackBuffer();
  kit->PresentFrame();
  const std::vector<uint32_t> picture(kit->canvas().pixels(),
                                      kit->canvas().pixels() + Canvas::Width * Canvas::Height);
  // The clock starts before the timer, and SDL's timers may fire a little
  // early: half the delay shows that the pump waited for the key.
  const auto start = std::chrono::steady_clock::now();
  PushKey(SDLK_ESCAPE);
  PushLater(200, KeyDown(SDLK_p));
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  EXPECT_GE(Since(start).count(), 100);
  EXPECT_FALSE(kit->paused());
  // The pause screen went to the window only.
  EXPECT_TRUE(std::equal(picture.begin(), picture.end(), kit->canvas().pixels()));
  // Enter does not pause (it is the keyboard's button 10) but does resume.
  PushKey(SDLK_RETURN);
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  const auto again = std::chrono::steady_clock::now();
  PushKey(SDLK_p);
  PushLater(200, KeyDown(SDLK_RETURN));
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  EXPECT_GE(Since(again).count(), 100);
}

TEST_F(WindowTest, EscOnThePauseScreenQuits) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  PushKey(SDLK_ESCAPE);
  PushLater(100, KeyDown(SDLK_ESCAPE));
  EXPECT_EQ(kit->PumpWindowMessages(), -1);
  EXPECT_EQ(kit->PumpWindowMessages(), -1);
}

TEST_F(WindowTest, RegainingFocusWhilePausedStaysPaused) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  for (int i = 0; i < 5; ++i) kit->PresentFrame(), kit->PumpWindowMessages();
  const auto start = std::chrono::steady_clock::now();
  PushKey(SDLK_p);
  PushLater(50, WindowEvent(kit->window().handle(), SDL_WINDOWEVENT_FOCUS_LOST));
  PushLater(100, WindowEvent(kit->window().handle(), SDL_WINDOWEVENT_FOCUS_GAINED));
  PushLater(400, KeyDown(SDLK_p));
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  EXPECT_GE(Since(start).count(), 200);
}

// Button values as the pad mapping test's virtual controller has them.
constexpr int VirtualBack = 4, VirtualStart = 6;

// A virtual controller, opened with its triggers let go (they rest at the
// bottom of their axes), and detached again however the test ends.
struct VirtualPad {
  VirtualPad()
      : index(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 1)),
        device(index >= 0 ? SDL_JoystickOpen(index) : nullptr) {
    if (device) {
      SDL_JoystickSetVirtualAxis(device, 4, -32768);
      SDL_JoystickSetVirtualAxis(device, 5, -32768);
    }
  }
  ~VirtualPad() {
    if (device) SDL_JoystickClose(device);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  const int index;
  SDL_Joystick* const device;
};

struct ButtonLater {
  SDL_Joystick* device;
  int button;
};

Uint32 PressLater(Uint32, void* press) {
  const std::unique_ptr<ButtonLater> owned(static_cast<ButtonLater*>(press));
  SDL_JoystickSetVirtualButton(owned->device, owned->button, 1);
  return 0;
}

TEST_F(WindowTest, StartPausesAndBackQuitsOnAPadWhileBothStillReachTheGame) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  const VirtualPad pad;
  ASSERT_GE(pad.index, 0) << SDL_GetError();
  ASSERT_NE(pad.device, nullptr);
  SDL_Joystick* device = pad.device;
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  // Playing, Back is the game's button 9 and does not quit.
  SDL_JoystickSetVirtualButton(device, VirtualBack, 1);
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  EXPECT_EQ(kit->ReadDevices().pad, PadButton(9));
  SDL_JoystickSetVirtualButton(device, VirtualBack, 0);
  EXPECT_EQ(kit->PumpWindowMessages(), 0);

  const auto start = std::chrono::steady_clock::now();
  SDL_JoystickSetVirtualButton(device, VirtualStart, 1);
  SDL_AddTimer(200, PressLater, new ButtonLater{device, VirtualBack});
  EXPECT_EQ(kit->PumpWindowMessages(), -1);
  EXPECT_GE(Since(start).count(), 100);
}

Uint32 RescueWithP(Uint32, void* rescued) {
  static_cast<std::atomic<bool>*>(rescued)->store(true);
  Press(SDLK_p);
  return 0;
}

TEST_F(WindowTest, StartHeldFromTheResumeDoesNotPauseAgain) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  const VirtualPad pad;
  ASSERT_GE(pad.index, 0) << SDL_GetError();
  ASSERT_NE(pad.device, nullptr);
  SDL_Joystick* device = pad.device;
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  PushKey(SDLK_p);
  SDL_AddTimer(100, PressLater, new ButtonLater{device, VirtualStart});
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  EXPECT_FALSE(kit->paused());
  // Still held: the game sees Start, and the pump does not pause again. Were
  // it to, only the P sent ten seconds later would let it return; a pump that
  // does not pause returns long before that, however busy the machine.
  std::atomic<bool> rescued = false;
  const SDL_TimerID rescue = SDL_AddTimer(10000, RescueWithP, &rescued);
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  EXPECT_FALSE(rescued);
  SDL_RemoveTimer(rescue);
  EXPECT_EQ(kit->ReadDevices().pad, PadButton(10));
  EXPECT_FALSE(kit->paused());
}

TEST_F(WindowTest, CursorShowsAfterAMoveInAWindowAndNeverInFullscreen) {
  // When it hides again two seconds later is CursorVisibility's to show.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  SDL_PushEvent(&motion);
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  PushKey(SDLK_F11);
  SDL_PushEvent(&motion);
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  PushKey(SDLK_F11);
  SDL_PushEvent(&motion);
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(WindowTest, F11AndAltEnterToggleFullscreen) {
  EXPECT_FALSE(Fullscreen());
  PushKey(SDLK_F11);
  kit->PumpWindowMessages();
  EXPECT_TRUE(Fullscreen());
  PushKey(SDLK_RETURN, KMOD_LALT);
  kit->PumpWindowMessages();
  EXPECT_FALSE(Fullscreen());
}

TEST_F(WindowTest, F12SavesTheLastFrameInTheCurrentFolder) {
  TempFolder folder;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  kit->SetClearColor(10, 20, 30);
  kit->ClearBackBuffer();
  kit->PresentFrame();
  PushKey(SDLK_F12);
  kit->PumpWindowMessages();
  std::filesystem::current_path(previous);
  int saved = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.rfind("ostravik-", 0), 0u) << name;
    EXPECT_EQ(entry.path().extension(), ".png");
    ++saved;
  }
  EXPECT_EQ(saved, 1);
}

// The largest whole multiple of 640 x 480 whose window, frame included, fits
// the usable part of the display (run at 1280 x 960 as well as at 800 x 600).
int LargestFittingScale(SDL_Window* window) {
  SDL_Rect usable;
  EXPECT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
  int scale = 1;
  while (640 * (scale + 1) + left + right <= usable.w &&
         480 * (scale + 1) + top + bottom <= usable.h)
    ++scale;
  return scale;
}

TEST_F(WindowTest, FirstWindowOpensAtTheLargestWholeScaleThatFitsCentred) {
  SDL_Window* window = kit->window().handle();
  const int scale = LargestFittingScale(window);
  int width = 0, height = 0, x = 0, y = 0;
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 640 * scale);
  EXPECT_EQ(height, 480 * scale);
  SDL_Rect usable;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  // Centred frame and all; the position is the drawing area's.
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
  SDL_GetWindowPosition(window, &x, &y);
  EXPECT_NEAR(x, usable.x + (usable.w - width - left - right) / 2 + left, 1);
  EXPECT_NEAR(y, usable.y + (usable.h - height - top - bottom) / 2 + top, 1);
}

TEST_F(WindowTest, AScaleThatDoesNotFitOpensAtTheLargestThatDoes) {
  KitOptions options;
  options.mute = true;
  options.scale = 3;
  kit.reset();
  kit = std::make_unique<SdlKit>(options);
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(kit->KitInit(), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  SDL_Window* window = kit->window().handle();
  const int scale = std::min(3, LargestFittingScale(window));
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 640 * scale);
  EXPECT_EQ(height, 480 * scale);
  EXPECT_EQ(said.find("opening at scale " + std::to_string(scale)) != std::string::npos, scale < 3)
      << said;
}

// F12 three times within a second: three files, none replaced, and none holds
// the notice the window shows for them.
TEST_F(WindowTest, ScreenshotsInTheSameSecondKeepEveryFile) {
  TempFolder folder;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  kit->SetClearColor(10, 20, 30);
  kit->ClearBackBuffer();
  kit->PresentFrame();
  for (int shot = 0; shot < 3; ++shot) {
    PushKey(SDLK_F12);
    kit->PumpWindowMessages();
    kit->PresentFrame();
  }
  std::filesystem::current_path(previous);
  int saved = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
    SDL_Surface* shot = IMG_Load(entry.path().string().c_str());
    ASSERT_NE(shot, nullptr) << entry.path();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(rgb, nullptr);
    const auto* pixels = static_cast<const uint32_t*>(rgb->pixels);
    // Where the notice shows in the window, the file holds the game's picture.
    EXPECT_EQ(pixels[20 * (rgb->pitch / 4) + 20] & 0xFFFFFF, 0x0A141Eu) << entry.path();
    SDL_FreeSurface(rgb);
    ++saved;
  }
  EXPECT_EQ(saved, 3);
}

// A windowed kit on the given SDL audio driver, its asset folder holding
// tune.wav of two seconds.
class WindowSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    WriteWav(folder / "tune.wav", 2.0);
  }
  // KitInit's result; what it printed goes to `said`.
  int Open(const char* audio_driver, std::string& said) {
    KitOptions options;
    options.asset_root = folder.path().string();
    kit = std::make_unique<SdlKit>(options);
    kit->ChangeWindowMode(1);
    SetEnvironment("SDL_AUDIODRIVER", audio_driver);
    ::testing::internal::CaptureStderr();
    const int started = kit->KitInit();
    said = ::testing::internal::GetCapturedStderr();
    UnsetEnvironment("SDL_AUDIODRIVER");
    return started;
  }

  TempFolder folder;
  std::unique_ptr<SdlKit> kit;
};

TEST_F(WindowSoundTest, WithoutAnAudioDeviceTheGameRunsSilent) {
  std::string said;
  ASSERT_EQ(Open("no-such-driver", said), 0) << said;
  EXPECT_EQ(said.rfind("ostravik: sound: no audio device", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  const SoundHandle tune = kit->LoadSoundFile("tune.wav");
  EXPECT_NE(tune, -1);
  kit->StartSound(tune, PlayLoop, 1);
  EXPECT_EQ(kit->IsSoundPlaying(tune), 1);
}

// What the kit's mixer said while the game waited in the background, then
// the window comes back.
struct PausedWhileAway {
  Uint32 window_id = 0;
  const MixerOutput* voices = nullptr;
  bool paused = false;
};

Uint32 NotePausedAndRefocus(Uint32, void* note) {
  auto* away = static_cast<PausedWhileAway*>(note);
  away->paused = away->voices->Paused();
  RefocusLater(0, reinterpret_cast<void*>(static_cast<uintptr_t>(away->window_id)));
  return 0;
}

TEST_F(WindowSoundTest, SoundPausesWhileTheWindowIsInactive) {
  std::string said;
  ASSERT_EQ(Open("dummy", said), 0) << said;
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  for (int i = 0; i < 5; ++i) kit->PresentFrame(), kit->PumpWindowMessages();
  const SoundHandle tune = kit->LoadSoundFile("tune.wav");
  kit->StartSound(tune, PlayLoop, 1);
  const auto& voices = dynamic_cast<const MixerOutput&>(kit->sounds()->output());
  ASSERT_FALSE(voices.Paused());

  PausedWhileAway away{SDL_GetWindowID(kit->window().handle()), &voices};
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  lost.window.windowID = away.window_id;
  SDL_PushEvent(&lost);
  SDL_AddTimer(100, NotePausedAndRefocus, &away);
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  EXPECT_TRUE(away.paused);
  EXPECT_FALSE(voices.Paused());
  EXPECT_EQ(kit->IsSoundPlaying(tune), 1);
}

TEST_F(WindowSoundTest, VolumeKeysChangeWhatIsHeardNotWhatPlays) {
  std::string said;
  ASSERT_EQ(Open("dummy", said), 0) << said;
  const SoundHandle tune = kit->LoadSoundFile("tune.wav");
  kit->StartSound(tune, PlayLoop, 1);
  const auto& voices = dynamic_cast<const MixerOutput&>(kit->sounds()->output());
  EXPECT_EQ(voices.MasterGain(), MasterVolume::FullGain);
  Press(SDLK_MINUS);
  Press(SDLK_KP_MINUS);
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  EXPECT_EQ(kit->volume().level(), 8);
  EXPECT_EQ(voices.MasterGain(), MasterVolume(8).Gain());
  Press(SDLK_m);
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  EXPECT_EQ(voices.MasterGain(), 0);
  EXPECT_EQ(kit->IsSoundPlaying(tune), 1);
  Press(SDLK_m);
  Press(SDLK_PLUS);
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  EXPECT_EQ(voices.MasterGain(), MasterVolume(9).Gain());
}

// A windowed kit reading and writing its settings in a scratch folder.
class WindowSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    SetEnvironment("SDL_AUDIODRIVER", "dummy");
  }
  void TearDown() override {
    kit.reset();
    UnsetEnvironment("SDL_AUDIODRIVER");
  }
  // KitInit's result; what it printed goes to `said`.
  int Open(KitOptions options, std::string& said) {
    options.settings_folder = settings.path().string();
    kit = std::make_unique<SdlKit>(options);
    kit->ChangeWindowMode(1);
    ::testing::internal::CaptureStderr();
    const int started = kit->KitInit();
    said = ::testing::internal::GetCapturedStderr();
    return started;
  }
  std::string File() const {
    std::ifstream file(settings / "settings.ini");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  bool Fullscreen() const {
    return (SDL_GetWindowFlags(kit->window().handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }
  // What the usable part of the display leaves inside the open window's frame.
  WindowSize RoomInsideFrame() const {
    SDL_Rect usable{};
    EXPECT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(kit->window().handle(), &top, &left, &bottom, &right);
    return {usable.w - left - right, usable.h - top - bottom};
  }

  TempFolder settings;
  std::unique_ptr<SdlKit> kit;
};

TEST_F(WindowSettingsTest, ThePlayersChangesAreRememberedAndTheCommandLinesAreNot) {
  std::string said;
  KitOptions scaled;
  scaled.scale = 1;
  ASSERT_EQ(Open(scaled, said), 0) << said;
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  kit->KitEnd();
  EXPECT_FALSE(std::filesystem::exists(settings / "settings.ini"));

  ASSERT_EQ(Open(KitOptions{}, said), 0) << said;
  Press(SDLK_F11);
  Press(SDLK_MINUS);
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  kit->KitEnd();
  EXPECT_EQ(File(), "[window]\nfullscreen = yes\n\n[sound]\nvolume = 9\n");

  ASSERT_EQ(Open(KitOptions{}, said), 0) << said;
  EXPECT_EQ(said, "");
  EXPECT_TRUE(Fullscreen());
  EXPECT_EQ(kit->volume().level(), 9);
  // --mute's run changes no volume, and writes nothing back.
  KitOptions mute;
  mute.mute = true;
  ASSERT_EQ(Open(mute, said), 0) << said;
  Press(SDLK_MINUS);
  Press(SDLK_m);
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  kit->KitEnd();
  EXPECT_EQ(File(), "[window]\nfullscreen = yes\n\n[sound]\nvolume = 9\n");
}

TEST_F(WindowSettingsTest, AResizedWindowOpensAtItsNewSize) {
  std::ofstream(settings / "settings.ini") << "[window]\nscale = 1\n";
  std::string said;
  ASSERT_EQ(Open(KitOptions{}, said), 0) << said;
  SDL_SetWindowSize(kit->window().handle(), 700, 500);
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  kit->KitEnd();
  EXPECT_EQ(File(), "[window]\nscale = 0\nsize = 700x500\n");
  ASSERT_EQ(Open(KitOptions{}, said), 0) << said;
  EXPECT_EQ(kit->window().size(), (WindowSize{700, 500}));
  // Out of fullscreen and back is no resize of the player's.
  Press(SDLK_F11);
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  Press(SDLK_F11);
  EXPECT_EQ(kit->PumpWindowMessages(), 0);
  kit->KitEnd();
  EXPECT_EQ(File(), "[window]\nscale = 0\nsize = 700x500\n");
}

// The kit names the keys the player's settings give a button, for the lines
// that tell what to press.
TEST_F(WindowSettingsTest, TheKeysOfAButtonAreTheSettingsOnes) {
  std::ofstream(settings / "settings.ini") << "[keyboard]\nBackspace = none\nK = button 9\n";
  std::string said;
  ASSERT_EQ(Open(KitOptions{}, said), 0) << said;
  EXPECT_EQ(kit->KeysOfButton(9), std::vector<std::string>{"K"});
  EXPECT_EQ(kit->KeysOfButton(2), std::vector<std::string>{"V"});
}

TEST_F(WindowSettingsTest, ABadLineIsNamedOnceAndTheRestIsUsed) {
  std::ofstream(settings / "settings.ini") << "[sound]\nvolume = 3\nvolume: 4\n";
  std::string said;
  ASSERT_EQ(Open(KitOptions{}, said), 0) << said;
  EXPECT_EQ(said, "ostravik: " + Utf8FromPath(settings.path() / "settings.ini") +
                      ": line 3: not 'key = value', a [section] or a comment; skipped\n");
  EXPECT_EQ(kit->volume().level(), 3);
}

TEST_F(WindowSettingsTest, AScaleTooLargeForTheDisplayOpensTheLargestThatFits) {
  // xvfb-run gives the tests an 800 x 600 screen; the window takes what its
  // frame leaves of it (Windows frames every window, bare Xvfb none).
  std::string said;
  KitOptions options;
  options.scale = 3;
  ASSERT_EQ(Open(options, said), 0) << said;
  const WindowSize room = RoomInsideFrame();
  EXPECT_EQ(said, "ostravik: window: scale 3 does not fit the display (" +
                      std::to_string(room.width) + " x " + std::to_string(room.height) +
                      "); opening at scale 1\n");
  EXPECT_EQ(kit->window().size(), (WindowSize{640, 480}));
  // A remembered size larger than the display is held to it without a word.
  kit->KitEnd();
  std::ofstream(settings / "settings.ini") << "[window]\nsize = 2000x700\n";
  ASSERT_EQ(Open(KitOptions{}, said), 0) << said;
  EXPECT_EQ(said, "");
  EXPECT_EQ(kit->window().size(),
            (WindowSize{std::min(2000, room.width), std::min(700, room.height)}));
}

}  // namespace
}  // namespace ostravik::testing
