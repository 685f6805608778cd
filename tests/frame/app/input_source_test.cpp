#include "frame/app/input_source.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "support/recording_kit.h"

namespace ostravik {
namespace {

using testing::InputFrame;
using testing::RecordingKit;

// What the game reads of the kit after the frame's input is handed over.
FrameInput ReadAsTheGame(Kit& kit) {
  FrameInput input;
  input.pad = kit.ReadPadButtons(1);
  kit.ReadPadStick(&input.stick_x, &input.stick_y, 1);
  input.hat = kit.ReadPadHat(1, 0);
  for (size_t i = 0; i < std::size(BattleKeys); ++i) {
    if (kit.IsKeyDown(BattleKeys[i]) == 1) input.keys = static_cast<uint8_t>(input.keys | 1u << i);
  }
  return input;
}

// Pumps, takes the source's input for the frame and hands it to the kit, as a play does.
FrameInput Frame(RecordingKit& kit, InputSource& source) {
  EXPECT_EQ(kit.PumpWindowMessages(), 0);
  kit.UseFrameInput(source.Next());
  const FrameInput read = ReadAsTheGame(kit);
  EXPECT_EQ(ReadAsTheGame(kit), read);  // the same all frame long
  return read;
}

TEST(ReplayInputTest, GivesTheSpansFrameByFrameThenNothing) {
  RecordingKit kit;
  kit.SetPad(PadButton(1));  // held on the real controller, but not in the file
  const FrameInput a{PadButton(4), 0, 10, -20, 0b0010};
  const FrameInput b{PadLeft, -1, -1000, 0, 0b1000};
  ReplayInput replay({{2, a}, {1, b}});
  for (const FrameInput& expected : {a, a, b, FrameInput{}, FrameInput{}}) {
    EXPECT_EQ(Frame(kit, replay), expected);
  }
  EXPECT_EQ(kit.Count("ReadDevices"), 0);
  EXPECT_FALSE(replay.Ended());
}

// In a window the player goes on where the file ends: the devices answer
// from the first frame past it, and one line says so.
TEST(ReplayInputTest, HandsOverToTheDevicesWhereTheSpansEnd) {
  RecordingKit kit;
  InputFrame held;
  held.pad = PadButton(1);
  held.keys = {KeyZ};
  kit.ScriptInput({held, held, held, InputFrame{}});
  DevicesInput devices(kit);
  const FrameInput a{PadButton(4), 0, 10, -20, 0b0010};
  std::ostringstream said;
  ReplayInput replay({{2, a}}, devices, said);
  const FrameInput player{PadButton(1), -1, 0, 0, 0b0001};
  for (const FrameInput& expected : {a, a, player, FrameInput{}}) {
    EXPECT_EQ(Frame(kit, replay), expected);
  }
  EXPECT_EQ(kit.Count("ReadDevices"), 2);
  EXPECT_EQ(said.str(),
            "replay: the input ends after frame 2; the controller and keyboard take over\n");

  // A file without frames hands over at once.
  std::ostringstream at_once;
  ReplayInput empty({}, devices, at_once);
  Frame(kit, empty);
  EXPECT_EQ(at_once.str(),
            "replay: the input ends after frame 0; the controller and keyboard take over\n");
}

TEST(DevicesInputTest, SamplesTheDevicesOncePerFrame) {
  RecordingKit kit;
  InputFrame pressed;
  pressed.pad = PadButton(2) | PadUp;
  pressed.hat = 18000;
  pressed.stick_x = 999;
  pressed.stick_y = -5;
  pressed.keys = {KeyLeft, KeyX, 57};  // the space bar is no key the game reads
  kit.ScriptInput({pressed, pressed, InputFrame{}});
  DevicesInput devices(kit);
  const FrameInput expected{PadButton(2) | PadUp, 18000, 999, -5, 0b0110};
  for (const FrameInput& frame : {expected, expected, FrameInput{}}) {
    EXPECT_EQ(Frame(kit, devices), frame);
  }
  EXPECT_EQ(kit.Count("ReadDevices"), 3);
}

}  // namespace
}  // namespace ostravik
