#include "frame/app/input_kits.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "support/recording_kit.h"

namespace ostravik {
namespace {

using testing::RecordingKit;

FrameInput Read(Kit& kit) {
  FrameInput input;
  input.pad = kit.ReadPadButtons(1);
  kit.ReadPadStick(&input.stick_x, &input.stick_y, 1);
  input.hat = kit.ReadPadHat(1, 0);
  for (size_t i = 0; i < std::size(BattleKeys); ++i) {
    if (kit.IsKeyDown(BattleKeys[i]) == 1) input.keys = static_cast<uint8_t>(input.keys | 1u << i);
  }
  return input;
}

TEST(ReplayKitTest, AnswersFrameByFrameFromTheRunsThenNothing) {
  RecordingKit devices;
  devices.SetPad(PadButton(1));  // held on the real controller, but not in the file
  const FrameInput a{PadButton(4), 0, 10, -20, 0b0010};
  const FrameInput b{PadLeft, -1, -1000, 0, 0b1000};
  ReplayKit replay(devices, {{2, a}, {1, b}});
  for (const FrameInput& expected : {a, a, b, FrameInput{}, FrameInput{}}) {
    ASSERT_EQ(replay.PumpWindowMessages(), 0);
    EXPECT_EQ(Read(replay), expected);
    EXPECT_EQ(Read(replay), expected);  // the same all frame long
  }
  EXPECT_EQ(devices.Count("ReadPadButtons"), 0);
  replay.BlitImage(1, 2, 1000, 1);  // everything else reaches the real kit
  EXPECT_EQ(devices.Log().back(), "BlitImage(1,2,1000,1)");
}

// In a window the player goes on where the file ends: the devices answer
// from the first frame past it, and one line says so.
TEST(ReplayKitTest, HandsOverToTheDevicesWhenTheRunsEnd) {
  RecordingKit devices;
  testing::InputFrame held;
  held.pad = PadButton(1);
  held.keys = {KeyZ};
  devices.ScriptInput({held, held, held, testing::InputFrame{}});
  const FrameInput a{PadButton(4), 0, 10, -20, 0b0010};
  std::ostringstream said;
  ReplayKit replay(devices, {{2, a}}, &said);
  const FrameInput player{PadButton(1), -1, 0, 0, 0b0001};
  for (const FrameInput& expected : {a, a, player, FrameInput{}}) {
    ASSERT_EQ(replay.PumpWindowMessages(), 0);
    EXPECT_EQ(Read(replay), expected);
    EXPECT_EQ(Read(replay), expected);
  }
  EXPECT_EQ(said.str(),
            "replay: the input ends after frame 2; the controller and keyboard take over\n");

  // A file without frames hands over at once.
  std::ostringstream at_once;
  ReplayKit empty(devices, {}, &at_once);
  ASSERT_EQ(empty.PumpWindowMessages(), 0);
  EXPECT_EQ(at_once.str(),
            "replay: the input ends after frame 0; the controller and keyboard take over\n");
}

TEST(RecorderKitTest, SamplesTheDevicesOncePerFrameAndWritesWhatTheGameRead) {
  RecordingKit devices;
  testing::InputFrame pressed;
  pressed.pad = PadButton(2) | PadUp;
  pressed.hat = 18000;
  pressed.stick_x = 999;
  pressed.stick_y = -5;
  pressed.keys = {KeyLeft, KeyX};
  devices.ScriptInput({pressed, pressed, testing::InputFrame{}});
  std::ostringstream file;
  InputWriter writer(file, 12u);
  RecorderKit recorder(devices, writer);
  const FrameInput expected{PadButton(2) | PadUp, 18000, 999, -5, 0b0110};
  for (const FrameInput& frame : {expected, expected, FrameInput{}}) {
    ASSERT_EQ(recorder.PumpWindowMessages(), 0);
    EXPECT_EQ(Read(recorder), frame);
    EXPECT_EQ(Read(recorder), frame);
  }
  EXPECT_EQ(devices.Count("ReadPadButtons"), 3);
  devices.frames_until_close = 3;
  EXPECT_EQ(recorder.PumpWindowMessages(), -1);  // no frame follows, none is written
  writer.Finish();
  EXPECT_EQ(file.str(),
            "ostravik-input 1\nseed 12\n# COUNT PAD HAT STICK_X STICK_Y KEYS\n"
            "2 0x28 18000 999 -5 45,203\n1 0x0 -1 0 0 -\n");
}

}  // namespace
}  // namespace ostravik
