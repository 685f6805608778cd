// A game played in a window while the player pauses, resumes and changes the
// volume records the same input and check values as the same game played
// without, and replays to them: the pause and the volume never reach the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "e2e/window_game_test.h"
#include "frame/app/app.h"
#include "platform/sdl/sdl_kit_impl.h"

namespace ostravik {
namespace {

void Press(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

Uint32 PressNow(Uint32, void* key) {
  Press(static_cast<SDL_Keycode>(reinterpret_cast<intptr_t>(key)));
  return 0;
}

void PressLater(Uint32 ms, SDL_Keycode key) {
  SDL_AddTimer(ms, PressNow, reinterpret_cast<void*>(static_cast<intptr_t>(key)));
}

// What the player at the window saw.
struct Seen {
  std::vector<int> paused_ms;  // how long each pause held the game
  int level = 0;
  bool muted = false;
};

// The SDL kit with a player at its keyboard: Esc pauses and P resumes at
// frame 100; the volume goes down twice and is muted at frame 200; at frame
// 400 P pauses, + turns the volume up on the pause screen and Enter resumes.
class PlayerAtTheWindow final : public SdlKit {
 public:
  PlayerAtTheWindow(const KitOptions& options, Seen& seen) : SdlKit(options), seen_(seen) {}

  int KitInit() override {
    const int started = SdlKit::KitInit();
    if (started == 0) SDL_InitSubSystem(SDL_INIT_TIMER);
    return started;
  }

  int PumpWindowMessages() override {
    ++pumps_;
    if (pumps_ == 100) {
      Press(SDLK_ESCAPE);
      PressLater(150, SDLK_p);
    } else if (pumps_ == 200) {
      Press(SDLK_MINUS);
      Press(SDLK_MINUS);
      Press(SDLK_m);
    } else if (pumps_ == 400) {
      Press(SDLK_p);
      Press(SDLK_PLUS);
      PressLater(150, SDLK_RETURN);
    }
    const auto start = std::chrono::steady_clock::now();
    const int result = SdlKit::PumpWindowMessages();
    if (pumps_ == 100 || pumps_ == 400) {
      seen_.paused_ms.push_back(
          static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count()));
    }
    seen_.level = volume().level();
    seen_.muted = volume().muted();
    return result;
  }

 private:
  Seen& seen_;
  int pumps_ = 0;
};

// A recording as one line per frame and its check lines: a game in a window
// writes its runs out at least once a second, so where they are cut differs.
std::vector<std::string> FramesOf(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::vector<std::string> frames;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    int count = 0;
    std::string input;
    if (fields >> count && std::getline(fields, input)) {
      frames.insert(frames.end(), static_cast<size_t>(count), input);
    } else {
      frames.push_back(line);
    }
  }
  return frames;
}

class PauseReplayTest : public e2e::WindowGameTest {
 protected:
  PauseReplayTest() : WindowGameTest("pause") {}
};

TEST_F(PauseReplayTest, PausesAndVolumeChangesLeaveTheRecordingAsItWouldBe) {
  Seen seen;
  const KitFactory player = [&seen](const KitOptions& options) -> std::unique_ptr<Kit> {
    return std::make_unique<PlayerAtTheWindow>(options, seen);
  };
  const std::vector<std::string> game = {"--autoplay", "--seed", "7", "--frames", "600"};
  std::vector<std::string> windowed = game;
  windowed.insert(windowed.end(), {"--record", Path("paused.txt")});
  ASSERT_EQ(Run(windowed, player), 0) << said_;
  ASSERT_EQ(seen.paused_ms.size(), 2u);
  // Held until the timed key came (SDL's timers may fire a little early).
  EXPECT_GE(seen.paused_ms[0], 75);
  EXPECT_GE(seen.paused_ms[1], 75);
  EXPECT_EQ(seen.level, 9);
  EXPECT_TRUE(seen.muted);

  std::vector<std::string> headless = game;
  headless.insert(headless.end(), {"--headless", "--record", Path("straight.txt")});
  ASSERT_EQ(Run(headless, MakeSdlKit), 0) << said_;
  const std::vector<std::string> paused = FramesOf(Path("paused.txt"));
  EXPECT_EQ(std::count_if(paused.begin(), paused.end(),
                          [](const std::string& line) { return line.rfind("check ", 0) == 0; }),
            2);
  EXPECT_EQ(paused, FramesOf(Path("straight.txt")));

  EXPECT_EQ(Run({"--headless", "--replay", Path("paused.txt"), "--frames", "600"}, MakeSdlKit), 0)
      << said_;
}

}  // namespace
}  // namespace ostravik
