// The kit with a window. Needs a display: CTest runs it under xvfb-run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "fixtures.h"

namespace ostravik::testing {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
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

// A windowed kit on the given SDL audio driver, its asset folder holding
// tune.wav of two seconds.
class WindowSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    WriteWav(folder / "tune.wav", 2.0);
  }
  // KitInit's result; what it printed goes to `said`.
  int Open(const char* audio_driver, std::string& said) {
    KitOptions options;
    options.asset_root = folder.path().string();
    kit = std::make_unique<SdlKit>(options);
    kit->ChangeWindowMode(1);
    setenv("SDL_AUDIODRIVER", audio_driver, 1);
    ::testing::internal::CaptureStderr();
    const int started = kit->KitInit();
    said = ::testing::internal::GetCapturedStderr();
    unsetenv("SDL_AUDIODRIVER");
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

}  // namespace
}  // namespace ostravik::testing
