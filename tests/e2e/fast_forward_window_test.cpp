// Fast-forward in a window: B held on a (virtual) pad through the story shows
// one frame in eight there and every frame of the running stage after it, and
// the recording replays headless to the same check values and scene changes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/key_events.h"
#include "e2e/window_game_test.h"
#include "frame/app/app.h"
#include "frame/loop/fast_forward.h"
#include "platform/sdl/sdl_kit_impl.h"

namespace ostravik {
namespace {

constexpr int TitleLeftAt = 30;  // pumps
constexpr int BHeldFrom = 60;
constexpr int VirtualB = 1;  // SDL_CONTROLLER_BUTTON_B on a virtual controller
constexpr int Frames = 1560;

// What the player saw; the test keeps it, as the app ends the kit before it returns.
struct Seen {
  bool plugged = false;
  int shown = 0;
  int unshown = 0;
};

// Plugs in a virtual controller once the kit has started, taps Z to leave the
// title, then holds B on the controller; counts the frames shown and not.
class HoldingPlayer final : public SdlKit {
 public:
  HoldingPlayer(const KitOptions& options, Seen& seen) : SdlKit(options), seen_(seen) {}
  ~HoldingPlayer() override {
    if (pad_) SDL_JoystickClose(pad_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
  }

  int PumpWindowMessages() override {
    ++pumps_;
    if (pumps_ == 1) Plug();
    if (pumps_ == TitleLeftAt) e2e::PushKey(SDL_SCANCODE_Z, SDL_KEYDOWN);
    if (pumps_ == TitleLeftAt + 5) e2e::PushKey(SDL_SCANCODE_Z, SDL_KEYUP);
    if (pumps_ == BHeldFrom && pad_) SDL_JoystickSetVirtualButton(pad_, VirtualB, 1);
    return SdlKit::PumpWindowMessages();
  }
  void PresentFrame() override {
    ++seen_.shown;
    SdlKit::PresentFrame();
  }
  void EndUnshownFrame() override {
    ++seen_.unshown;
    SdlKit::EndUnshownFrame();
  }

 private:
  // Triggers rest at the bottom of their axes, as a real pad's do.
  void Plug() {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 1);
    pad_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
    seen_.plugged = pad_ != nullptr;
    if (pad_) {
      SDL_JoystickSetVirtualAxis(pad_, 4, -32768);
      SDL_JoystickSetVirtualAxis(pad_, 5, -32768);
    }
  }

  Seen& seen_;
  int pumps_ = 0;
  int index_ = -1;
  SDL_Joystick* pad_ = nullptr;
};

class FastForwardWindowTest : public e2e::WindowGameTest {
 protected:
  FastForwardWindowTest() : WindowGameTest("fast_forward") {}

  // The first frame of a scene, from the trace's "FRAME SCENE TIME" lines; -1 if none.
  int FirstFrameOf(const std::string& scene) const {
    std::istringstream lines(trace_);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.find(" " + scene + " ") != std::string::npos) return std::stoi(line);
    }
    return -1;
  }
};

// Each frame's pad bits, from a recording's runs.
std::vector<unsigned long> PadOfEachFrame(const std::string& path) {
  std::ifstream file(path);
  std::vector<unsigned long> pads;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    long count = 0;
    std::string pad;
    if (!(fields >> count >> pad) || pad.rfind("0x", 0) != 0) continue;
    pads.insert(pads.end(), static_cast<size_t>(count), std::stoul(pad, nullptr, 16));
  }
  return pads;
}

TEST_F(FastForwardWindowTest, BHeldOnAPadHurriesTheStoryAndRecordsEveryFrame) {
  Seen seen;
  const KitFactory make_player = [&seen](const KitOptions& options) -> std::unique_ptr<Kit> {
    return std::make_unique<HoldingPlayer>(options, seen);
  };
  const std::string recording = (folder_ / "hurried.txt").string();
  ASSERT_EQ(Run({"--seed", "7", "--frames", std::to_string(Frames), "--trace", "--mute", "--record",
                 recording},
                make_player),
            0)
      << said_;
  ASSERT_TRUE(seen.plugged) << said_;
  const int story = FirstFrameOf("SceneStory");
  const int run = FirstFrameOf("SceneRun1");
  ASSERT_GT(story, 0) << trace_;
  ASSERT_GT(run, story) << trace_;

  // The story's frames with B held, from the first to the story's end.
  const std::vector<unsigned long> pads = PadOfEachFrame(recording);
  ASSERT_EQ(pads.size(), static_cast<size_t>(Frames));
  int held_from = run;
  while (held_from > story && (pads[static_cast<size_t>(held_from) - 1] & PadButton(2)) != 0) {
    --held_from;
  }
  const int held = run - held_from;
  ASSERT_GT(held, 1000);
  // The eighth of each eight is shown, and the story's last frame at once.
  const int shown_held = (held + FastForwardFrames - 1) / FastForwardFrames;
  EXPECT_EQ(seen.unshown, held - shown_held);
  EXPECT_EQ(seen.shown, Frames - seen.unshown);

  const std::string hurried_trace = trace_;
  EXPECT_EQ(Run({"--headless", "--replay", recording, "--trace"}, MakeSdlKit), 0) << said_;
  EXPECT_EQ(trace_, hurried_trace);
}

}  // namespace
}  // namespace ostravik
