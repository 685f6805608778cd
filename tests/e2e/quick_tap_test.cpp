// A tap shorter than a frame: the key goes down and up again between two
// frames, and the game still sees it held for one frame. The recording holds
// that frame, so the tapped game replays as it was played.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "e2e/key_events.h"
#include "e2e/window_game_test.h"
#include "frame/app/app.h"
#include "platform/sdl/sdl_kit_impl.h"

namespace ostravik {
namespace {

constexpr int TapPump = 30;

// Both halves of a tap arrive before the pump reads them, and the keyboard's
// state shows the key up again, as after a tap between two frames.
void Tap(SDL_Scancode key) {
  e2e::PushKey(key, SDL_KEYDOWN);
  e2e::PushKey(key, SDL_KEYUP);
}

class TappingPlayer final : public SdlKit {
 public:
  using SdlKit::SdlKit;

  int PumpWindowMessages() override {
    if (++pumps_ == TapPump) Tap(SDL_SCANCODE_Z);
    return SdlKit::PumpWindowMessages();
  }

 private:
  int pumps_ = 0;
};

class QuickTapTest : public e2e::WindowGameTest {
 protected:
  QuickTapTest() : WindowGameTest("tap") {}

  // The trace's line for the story's first frame: "FRAME SceneStory TIME".
  std::string StoryLine() const {
    std::istringstream lines(trace_);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.find(" SceneStory ") != std::string::npos) return line;
    }
    return {};
  }
};

TEST_F(QuickTapTest, ATapBetweenTwoFramesStartsTheGameAndIsRecorded) {
  const KitFactory player = [](const KitOptions& options) -> std::unique_ptr<Kit> {
    return std::make_unique<TappingPlayer>(options);
  };
  const std::string recording = (folder_ / "tap.txt").string();
  ASSERT_EQ(
      Run({"--seed", "7", "--frames", "320", "--trace", "--mute", "--record", recording}, player),
      0)
      << said_;
  // The frame after the tap leaves the title at once.
  const std::string started = StoryLine();
  ASSERT_FALSE(started.empty()) << trace_;
  EXPECT_LE(std::stoi(started), TapPump + 1) << started;

  // Exactly one frame holds button 4 (Z), and the keys line shows Z.
  std::ifstream file(recording);
  std::string line;
  int tapped_frames = 0;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    int count = 0;
    std::string pad;
    if (fields >> count >> pad && pad == "0x80") tapped_frames += count;
  }
  EXPECT_EQ(tapped_frames, 1);

  EXPECT_EQ(Run({"--headless", "--replay", recording, "--frames", "320", "--trace"}, MakeSdlKit), 0)
      << said_;
  EXPECT_EQ(StoryLine(), started) << trace_;
}

}  // namespace
}  // namespace ostravik
