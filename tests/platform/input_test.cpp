// Controller, keyboard and on-screen controller readings mapped onto the game's pad.
#include "platform/sdl/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/sdl/input/controller_mappings.h"
#include "platform/sdl/input/keyboard_layout.h"
#include "platform/sdl/input/pad_mapping.h"
#include "platform/sdl/input/touch_pad.h"
#include "support/shell.h"

namespace ostravik {
namespace {

// The loop checks one button at a time, each on a fresh pad, so a wrong or extra bit shows up
// against the button that caused it. The final pad then holds everything at once.
TEST(PadMappingTest, StandardButtonsFollowTheTwelveButtonTable) {
  const std::pair<StandardButton, PadBits> table[] = {{StandardButton::A, 0x10},
                                                      {StandardButton::B, 0x20},
                                                      {StandardButton::X, 0x40},
                                                      {StandardButton::Y, 0x80},
                                                      {StandardButton::LeftShoulder, 0x100},
                                                      {StandardButton::RightShoulder, 0x200},
                                                      {StandardButton::Back, 0x1000},
                                                      {StandardButton::Start, 0x2000},
                                                      {StandardButton::LeftStick, 0x4000},
                                                      {StandardButton::RightStick, 0x8000}};
  for (const auto& [button, bit] : table) {
    StandardPad pad;
    pad.buttons[static_cast<size_t>(button)] = true;
    EXPECT_EQ(StandardButtonBits(pad), bit) << static_cast<int>(button);
  }
  StandardPad all;
  all.buttons.fill(true);
  // The triggers are not in the button array, so they need pulling separately. The ten table bits
  // come to 0xF3F0 and the two triggers add 0xC00, which gives 0xFFF0 with the low four bits left
  // clear.
  all.left_trigger = all.right_trigger = 32767;
  EXPECT_EQ(StandardButtonBits(all), 0xFFF0u);
}

TEST(PadMappingTest, TriggersCountPastHalfway) {
  // The limit is strict: 16384 is still released and 16385 is the first value that counts. Each
  // trigger has a bit of its own, 0x400 for the left and 0x800 for the right, so pulling both
  // gives 0xC00.
  const std::tuple<int, int, PadBits> table[] = {
      {0, 0, 0}, {16384, 16384, 0}, {16385, 0, 0x400}, {0, 16385, 0x800}, {32767, 32767, 0xC00}};
  for (const auto& [left, right, bits] : table) {
    StandardPad pad;
    pad.left_trigger = left;
    pad.right_trigger = right;
    EXPECT_EQ(StandardButtonBits(pad), bits) << left << " " << right;
  }
}

TEST(PadMappingTest, HatAnglesClockwiseFromUp) {
  struct Case {
    bool up, right, down, left;
    int angle;
  };
  // Angles are in hundredths of a degree and -1 means centred. Opposite directions cancel before
  // the angle is taken: up with down leaves nothing and reads -1, while up, right and down
  // together leave only right, 9000.
  const Case table[] = {{false, false, false, false, -1},  {true, false, false, false, 0},
                        {true, true, false, false, 4500},  {false, true, false, false, 9000},
                        {false, true, true, false, 13500}, {false, false, true, false, 18000},
                        {false, false, true, true, 22500}, {false, false, false, true, 27000},
                        {true, false, false, true, 31500}, {true, false, true, false, -1},
                        {true, true, true, true, -1},      {true, true, true, false, 9000}};
  for (const Case& c : table) {
    EXPECT_EQ(HatAngle(c.up, c.right, c.down, c.left), c.angle)
        << c.up << c.right << c.down << c.left;
  }
}

TEST(PadMappingTest, StickDeadZoneIs35PercentOfFullDeflection) {
  // 35 % of 32767 is 11468.45.
  const std::pair<int, int> table[] = {{0, 0},        {11468, 0},     {-11468, 0},
                                       {11469, 350},  {-11469, -350}, {16384, 500},
                                       {32767, 1000}, {-32768, -1000}};
  // Past the dead zone the value is raw * 1000 / 32767 without rescaling from the zone's edge, so
  // the output jumps from 0 to 350 between 11468 and 11469. The negative end has one step more
  // than the positive, and -32768 must still come out as -1000, not beyond it.
  for (const auto& [raw, value] : table) EXPECT_EQ(StickAxis(raw), value) << raw;
}

TEST(PadMappingTest, DirectionBitsComeFromTheStick) {
  StandardPad pad;
  // -20000 is well past the dead zone's 11468, so only the horizontal axis yields a direction bit
  // here.
  pad.stick_x = -20000;
  pad.stick_y = 5000;  // inside the dead zone
  pad.up = true;       // the D-pad is the hat, not a direction
  const PadReading reading = ReadStandardPad(pad);
  EXPECT_EQ(PadBitsOf(reading), PadLeft);
  // The held D-pad up appears as hat angle 0, which is a real direction and not the centred value
  // -1.
  EXPECT_EQ(reading.hat, 0);
  pad.stick_x = 32767;
  // Positive y is down, as SDL reports sticks, so full deflection on both axes reads as right and
  // down.
  pad.stick_y = 32767;
  EXPECT_EQ(PadBitsOf(ReadStandardPad(pad)), PadRight | PadDown);
  pad.stick_y = -32768;
  EXPECT_EQ(PadBitsOf(ReadStandardPad(pad)), PadRight | PadUp);
}

TEST(PadMappingTest, RawButtonsSetBitKPlusFourUpTo24) {
  // A vector of char stands in for the bool array because std::vector<bool> packs its elements and
  // offers no pointer to them.
  std::vector<char> held(30, 0);
  // The lambda captures the vector by reference, so each call reads the buttons as they are then.
  // It passes 30 buttons, more than the 24 that have a bit.
  auto bits = [&] { return RawButtonBits(reinterpret_cast<const bool*>(held.data()), 30); };
  held[0] = 1;
  EXPECT_EQ(bits(), 0x10u);
  // Releasing the previous button in the same step keeps exactly one held. Index 23 is the last
  // that counts and lands on bit 27; index 24 must add nothing.
  held[0] = 0, held[23] = 1;
  EXPECT_EQ(bits(), PadBits{1} << 27);
  held[23] = 0, held[24] = 1;
  EXPECT_EQ(bits(), 0u);
}

// Keys held down together and the whole reading they should give. The hat is -1 when no arrow
// direction is left.
struct KeyCase {
  std::vector<SDL_Scancode> keys;
  PadBits bits;  // as ReadPadButtons answers
  int hat;
  int stick_x, stick_y;
};

TEST(KeyboardLayoutTest, KeysDriveControllerOne) {
  // Space and C share button bit 0x10. Return gives 0x2000 beside Backspace but nothing while
  // right Alt is down. An arrow drives both the hat and the stick, a diagonal puts the full 1000
  // on both axes, and left with right cancels to a centred reading.
  const KeyCase table[] = {
      {{}, 0, -1, 0, 0},
      {{SDL_SCANCODE_SPACE}, 0x10, -1, 0, 0},
      {{SDL_SCANCODE_C}, 0x10, -1, 0, 0},
      {{SDL_SCANCODE_V}, 0x20, -1, 0, 0},
      {{SDL_SCANCODE_X}, 0x40, -1, 0, 0},
      {{SDL_SCANCODE_Z}, 0x80, -1, 0, 0},
      {{SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_F}, 0xF00, -1, 0, 0},
      {{SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_RETURN}, 0x3000, -1, 0, 0},
      {{SDL_SCANCODE_RALT, SDL_SCANCODE_RETURN}, 0, -1, 0, 0},
      {{SDL_SCANCODE_Q, SDL_SCANCODE_W}, 0xC000, -1, 0, 0},
      {{SDL_SCANCODE_UP}, PadUp, 0, 0, -1000},
      {{SDL_SCANCODE_RIGHT}, PadRight, 9000, 1000, 0},
      {{SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT}, PadDown | PadLeft, 22500, -1000, 1000},
      {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 0, -1, 0, 0},
  };
  for (const KeyCase& c : table) {
    // One byte for each scancode, indexed by the scancode itself, the same shape as SDL's own
    // keyboard state array.
    std::vector<uint8_t> held(SDL_NUM_SCANCODES, 0);
    for (const SDL_Scancode key : c.keys) held[key] = 1;
    // The last argument is the sample number, which moves the stick while the circling key is
    // held; no row here holds it, so 0 will do.
    const PadReading reading =
        KeyboardReading(KeyboardLayout{}, held.data(), static_cast<int>(held.size()), 0);
    const std::string keys = ::testing::PrintToString(c.keys);
    EXPECT_EQ(PadBitsOf(reading), c.bits) << keys;
    EXPECT_EQ(reading.hat, c.hat) << keys;
    EXPECT_EQ(reading.stick_x, c.stick_x) << keys;
    EXPECT_EQ(reading.stick_y, c.stick_y) << keys;
  }
}

// The circling key sweeps the stick round at full deflection, clockwise from up,
// a tenth of a turn a reading; an arrow key held with it wins.
TEST(KeyboardLayoutTest, CirclingKeyTurnsTheStick) {
  std::vector<uint8_t> held(SDL_NUM_SCANCODES, 0);
  held[SDL_SCANCODE_E] = 1;
  const int count = static_cast<int>(held.size());
  const struct {
    uint32_t sample;
    int x, y;
  } table[] = {{0, 0, -1000}, {1, 588, -809}, {5, 0, 1000}, {10, 0, -1000}, {17, -951, 309}};
  // With an angle of 36 degrees times the sample, x is 1000 * sin and y is -1000 * cos, rounded.
  // Sample 1 gives 588 and -809. Sample 17 is seven tenths into the second turn, 252 degrees,
  // which gives -951 and 309.
  for (const auto& c : table) {
    const PadReading reading = KeyboardReading(KeyboardLayout{}, held.data(), count, c.sample);
    EXPECT_EQ(reading.stick_x, c.x) << c.sample;
    EXPECT_EQ(reading.stick_y, c.y) << c.sample;
  }
  held[SDL_SCANCODE_LEFT] = 1;
  // At sample 3 the circle alone would stand at 108 degrees, about 951 and 309, so a reading of
  // exactly -1000 and 0 can only come from the arrow.
  const PadReading left = KeyboardReading(KeyboardLayout{}, held.data(), count, 3);
  EXPECT_EQ(left.stick_x, -1000);
  EXPECT_EQ(left.stick_y, 0);
}

TEST(KeyboardLayoutTest, BattleKeysByTheirDirectInputCodes) {
  EXPECT_EQ(ScancodeOfDirectInput(44), SDL_SCANCODE_Z);
  EXPECT_EQ(ScancodeOfDirectInput(45), SDL_SCANCODE_X);
  EXPECT_EQ(ScancodeOfDirectInput(203), SDL_SCANCODE_LEFT);
  EXPECT_EQ(ScancodeOfDirectInput(205), SDL_SCANCODE_RIGHT);
  // Codes outside the table, negative or too large, must answer unknown instead of being used as
  // an index.
  EXPECT_EQ(ScancodeOfDirectInput(-1), SDL_SCANCODE_UNKNOWN);
  EXPECT_EQ(ScancodeOfDirectInput(999), SDL_SCANCODE_UNKNOWN);
}

TEST(KeyboardLayoutTest, ControllerHatAndStickWinUnlessCentred) {
  const PadReading pad{0x10, 9000, 0, 0};
  const PadReading keys{0x80, 0, 0, -1000};
  // Buttons from both sources are merged, 0x10 | 0x80 = 0x90. The hat and the stick are chosen
  // separately: the pad's hat is off centre and wins, while its stick rests at 0, 0 and gives way
  // to the keys.
  const PadReading both = Combine(pad, keys);
  EXPECT_EQ(both.buttons, 0x90u);
  EXPECT_EQ(both.hat, 9000);
  EXPECT_EQ(both.stick_y, -1000);
  // The stick is taken as a pair. The pad's x of 500 brings its own y of 0 with it, so the keys'
  // -1000 must not leak in. The pad's hat is -1 here, so the keys' hat of 0 is used.
  const PadReading moved = Combine({0, -1, 500, 0}, keys);
  EXPECT_EQ(moved.hat, 0);
  EXPECT_EQ(moved.stick_x, 500);
  EXPECT_EQ(moved.stick_y, 0);
}

TEST(TouchPadTest, DpadIsTheHatAndTheStickUnlessTheStickAreaIsHeld) {
  struct Case {
    TouchState state;
    PadReading reading;
  };
  // Button n sits at bit n + 3, so 4, 11 and 12 read 0x80, 0x4000 and 0x8000. Direction bits are
  // taken out of the buttons and turned into hat and stick. The stick area goes through the usual
  // scaling: -16384 becomes -500, and 9000 is below the 11469 needed to register.
  const Case table[] = {
      {{0, 0, 0}, {0, -1, 0, 0}},
      {{PadButton(4) | PadButton(11) | PadButton(12), 0, 0}, {0x80 | 0x4000 | 0x8000, -1, 0, 0}},
      {{PadUp, 0, 0}, {0, 0, 0, -1000}},
      {{PadRight | PadDown, 0, 0}, {0, 13500, 1000, 1000}},
      {{PadLeft | PadButton(3), 0, 0}, {0x40, 27000, -1000, 0}},
      // The stick area wins over the D-pad's stick; the hat stays the D-pad's.
      {{PadLeft, 32767, -16384}, {0, 27000, 1000, -500}},
      // Within the dead zone the stick area is centred.
      {{0, 9000, -9000}, {0, -1, 0, 0}},
  };
  for (const auto& [state, expected] : table) {
    const PadReading reading = TouchReading(state);
    EXPECT_EQ(reading.buttons, expected.buttons) << state.bits;
    EXPECT_EQ(reading.hat, expected.hat) << state.bits;
    EXPECT_EQ(reading.stick_x, expected.stick_x) << state.bits;
    EXPECT_EQ(reading.stick_y, expected.stick_y) << state.bits;
  }
}

TEST(TouchPadTest, TapsBetweenTwoSamplesCountInTheNextOnly) {
  TouchPad touch;
  // Each Hold replaces what is held now, but a press also stays remembered until the next Sample.
  // After these four calls only button 2 is still down, while button 1 and up have come and gone.
  touch.Hold({PadButton(1), 0, 0});
  touch.Hold({0, 0, 0});
  touch.Hold({PadButton(2) | PadUp, 0, 0});
  touch.Hold({PadButton(2), 0, 0});
  const PadReading first = touch.Sample();
  // The first sample reports the finished taps along with the held button. Taking it clears the
  // taps, so the second one is left with button 2 alone.
  EXPECT_EQ(first.buttons, PadButton(1) | PadButton(2));
  EXPECT_EQ(first.hat, 0);
  const PadReading second = touch.Sample();
  EXPECT_EQ(second.buttons, PadButton(2));
  EXPECT_EQ(second.hat, -1);
  // A press made while the game stood still is dropped with the others.
  touch.Hold({PadButton(2) | PadButton(4), 0, 0});
  touch.Hold({PadButton(2), 0, 0});
  // Forgetting drops the remembered tap of button 4 but not what is still held, so button 2
  // survives.
  touch.ForgetPresses();
  EXPECT_EQ(touch.Sample().buttons, PadButton(2));
}

TEST(TouchPadTest, InputReadsTheOnScreenControllerWithThePad) {
  TouchPad touch;
  // The touch pad is declared first so that it outlives the input, which goes on seeing later
  // Holds made on it.
  Input input(touch);
  touch.Hold({PadButton(10) | PadRight, 0, 0});
  // The window's own controls see it at once: Start pauses.
  EXPECT_EQ(PadBitsOf(input.ReadDevice()), PadButton(10) | PadRight);
  // Button 10 and right are released here before any Sample. They still show in the next one,
  // which proves that ReadDevice looked at the presses without using them up.
  touch.Hold({PadButton(5), 0, 0});
  input.Sample(false);
  EXPECT_EQ(PadBitsOf(input.reading()), PadButton(5) | PadButton(10) | PadRight);
  EXPECT_EQ(input.reading().hat, 9000);
  input.Sample(false);
  EXPECT_EQ(PadBitsOf(input.reading()), PadButton(5));
}

// SDL's virtual joysticks stand in for a real device, hot-plug included.
class VirtualPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion in SetUp keeps the test body from running without a joystick subsystem.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void TearDown() override {
    input.Stop();
    // Detaching a device shifts the indexes of those after it, so the loop runs from the last to
    // the first. Real devices plugged into the machine are left alone.
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) {
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_Quit();
  }
  // A 15-button, 6-axis, 1-hat device. As a controller, SDL maps it as
  // a:b0 b:b1 x:b2 y:b3 back:b4 guide:b5 start:b6 leftstick:b7 rightstick:b8
  // leftshoulder:b9 rightshoulder:b10 dpup..dpright:b11..b14, leftx:a0 lefty:a1
  // lefttrigger:a4 righttrigger:a5.
  int Attach(bool controller) {
    // The type decides whether SDL supplies a mapping of its own: a game controller gets one, an
    // unknown device does not. The index returned holds only until the device list changes.
    const int index = SDL_JoystickAttachVirtual(
        controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN, 6, 15, 1);
    // Fatal assertions need a function returning void, so these are the non-fatal kind.
    EXPECT_GE(index, 0) << SDL_GetError();
    EXPECT_EQ(SDL_IsGameController(index), controller);
    return index;
  }
  // SDL finds a joystick by instance ID only once it has been opened, so this returns null until a
  // Pump has let the input open the device.
  SDL_Joystick* Device() { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(0)); }
  void Pump() {
    SDL_Event event;
    // Values set on a virtual device reach SDL's state only at an update. The order matters:
    // update, then hand over the events, plugging and unplugging among them, then sample, so that
    // the reading reflects both.
    SDL_JoystickUpdate();
    while (SDL_PollEvent(&event)) input.HandleEvent(event);
    input.Sample(false);
  }

  Input input;
};

TEST_F(VirtualPadTest, MappedPadReadsThroughTheControllerTable) {
  Attach(true);
  Pump();
  ASSERT_TRUE(input.connected());
  SDL_Joystick* device = Device();
  ASSERT_NE(device, nullptr);
  // Triggers rest at -32768 on the raw axis.
  SDL_JoystickSetVirtualAxis(device, 4, -32768);
  // SDL stretches a trigger's full raw range onto 0 to 32767, so an axis left at 0 would read as
  // roughly half pulled.
  SDL_JoystickSetVirtualAxis(device, 5, -32768);
  SDL_JoystickSetVirtualButton(device, 3, 1);   // Y: button 4
  SDL_JoystickSetVirtualButton(device, 8, 1);   // right stick press: button 12
  SDL_JoystickSetVirtualButton(device, 14, 1);  // D-pad right
  SDL_JoystickSetVirtualAxis(device, 0, -32768);
  SDL_JoystickSetVirtualAxis(device, 5, 32767);  // right trigger: button 8
  Pump();
  // The D-pad points right while the stick points left. The hat shows the one and the direction
  // bits the other, without mixing.
  EXPECT_EQ(PadBitsOf(input.reading()), 0x80u | 0x8000u | 0x800u | PadLeft);
  EXPECT_EQ(input.reading().hat, 9000);
  EXPECT_EQ(input.reading().stick_x, -1000);
  EXPECT_EQ(input.reading().stick_y, 0);
}

TEST_F(VirtualPadTest, UnmappedDeviceFallsBackToRawButtonsAndHat) {
  Attach(false);
  Pump();
  ASSERT_TRUE(input.connected());
  SDL_Joystick* device = Device();
  // On a mapped controller button 11 would be D-pad up. Here it is plain raw button 11, which sets
  // bit 15, and the hat comes from the device's own hat.
  SDL_JoystickSetVirtualButton(device, 11, 1);
  SDL_JoystickSetVirtualHat(device, 0, SDL_HAT_LEFTUP);
  SDL_JoystickSetVirtualAxis(device, 1, 32767);
  Pump();
  EXPECT_EQ(PadBitsOf(input.reading()), (PadBits{1} << 15) | PadDown);
  EXPECT_EQ(input.reading().hat, 31500);
}

TEST_F(VirtualPadTest, UnpluggedPadReadsAsNoneUntilOneComesBack) {
  const int index = Attach(false);
  Pump();
  SDL_JoystickSetVirtualButton(Device(), 0, 1);
  Pump();
  EXPECT_EQ(PadBitsOf(input.reading()), 0x10u);

  // Button 0 is still down when the device goes, so the reading has to be cleared and not merely
  // left at its last value.
  SDL_JoystickDetachVirtual(index);
  Pump();
  EXPECT_FALSE(input.connected());
  EXPECT_EQ(PadBitsOf(input.reading()), 0u);
  EXPECT_EQ(input.reading().hat, -1);

  Attach(false);
  Pump();
  EXPECT_TRUE(input.connected());
  // The new device has a new instance ID, so it is looked up again after the Pump. The expected
  // 0x20 also shows that nothing of the old pad's 0x10 remains.
  SDL_JoystickSetVirtualButton(Device(), 1, 1);
  Pump();
  EXPECT_EQ(PadBitsOf(input.reading()), 0x20u);
}

TEST_F(VirtualPadTest, MappingsFileMakesAnUnknownDeviceAControllerAndTheEnvironmentWins) {
  const int index = Attach(false);
  // A GUID prints as 32 hexadecimal digits, and the last byte is for the terminating null.
  char guid[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
  // As the community's mapping files write GUIDs: without the checksum of the name.
  std::fill(guid + 4, guid + 8, '0');
  // The process ID keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) /
      ("ostravik_pads_" + std::to_string(::ostravik::testing::ProcessId()));
  std::filesystem::create_directories(folder);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before it is read. SDL ignores a mapping written for another platform, hence the platform
  // field.
  std::ofstream(folder / "gamecontrollerdb.txt")
      << "# fixed by the player\n"
      << guid << ",File Pad,a:b3,start:b11,platform:" << SDL_GetPlatform() << ",\n";
  AddControllerMappings(folder.string());
  EXPECT_TRUE(SDL_IsGameController(index));
  EXPECT_STREQ(SDL_GameControllerNameForIndex(index), "File Pad");
  // The mapping is in place before this first Pump, so the input meets the device as a controller
  // from the start.
  Pump();
  SDL_JoystickSetVirtualButton(Device(), 3, 1);
  SDL_JoystickSetVirtualButton(Device(), 11, 1);
  Pump();
  // Through the mapping: A and Start, where raw buttons would read 0x80 and 0x8000.
  EXPECT_EQ(PadBitsOf(input.reading()), PadButton(1) | PadButton(10));

  ::ostravik::testing::SetEnvironment(
      "SDL_GAMECONTROLLERCONFIG",
      std::string(guid) + ",Env Pad,a:b5,platform:" + SDL_GetPlatform() + ",");
  // The same file is loaded again with the variable set, so both mappings name this GUID and the
  // result shows which one prevails.
  AddControllerMappings(folder.string());
  ::ostravik::testing::UnsetEnvironment("SDL_GAMECONTROLLERCONFIG");
  EXPECT_STREQ(SDL_GameControllerNameForIndex(index), "Env Pad");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ostravik
