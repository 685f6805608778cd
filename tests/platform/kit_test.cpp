// The kit as a whole: starting with and without a display, randomness and time.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <iterator>
#include <random>

#include "fixtures.h"
#include "platform/kit_options.h"
#include "support/shell.h"

namespace ostravik::testing {
namespace {

TEST(KitStartTest, WithoutADisplayKitInitFailsAndSuggestsHeadless) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows program always has a desktop to open its window on";
#endif
  const char* display = std::getenv("DISPLAY");
  // The text is copied because the pointer from getenv may not survive the changes to the
  // environment below.
  const std::string saved = display ? display : "";
  UnsetEnvironment("DISPLAY");
  UnsetEnvironment("WAYLAND_DISPLAY");
  auto kit = MakeSdlKit(KitOptions{});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(kit->KitInit(), -1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  // The display is put back before the message is checked, for the tests that follow in this
  // process.
  if (display) SetEnvironment("DISPLAY", saved);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  // The line count then holds the message to a single line.
  EXPECT_EQ(said.rfind("ostravik: ", 0), 0u) << said;
  EXPECT_NE(said.find("--headless"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST(KitStartTest, HeadlessNeedsNoDisplayAndNeverCloses) {
  KitOptions options;
  options.headless = true;
  auto kit = MakeSdlKit(options);
  ASSERT_EQ(kit->KitInit(), 0);
  for (int i = 0; i < 3; ++i) {
    // 0 means carry on and -1 means the window has closed. Headless, it stays 0 from frame to
    // frame and turns to -1 only after KitEnd.
    EXPECT_EQ(kit->PumpWindowMessages(), 0);
    kit->PresentFrame();
  }
  EXPECT_EQ(kit->ReadDevices(), FrameInput{});
  kit->KitEnd();
  EXPECT_EQ(kit->PumpWindowMessages(), -1);
}

// The game's reads answer the frame's input, not the devices (which give
// nothing headless), and only for controller 1 and its one hat.
TEST_F(KitTest, ReadsAnswerTheFramesInputForControllerOne) {
  // In order: buttons and directions, hat, stick x, stick y, and the battle keys as a bit set.
  // 0b1010 holds down the second and fourth keys.
  const FrameInput frame{PadButton(3) | PadLeft, 9000, -700, 300, 0b1010};
  kit->UseFrameInput(frame);
  struct Case {
    int pad;
    int hat;
    PadBits buttons;
    int hat_value;
    int x, y;
  };
  // Asking for a second hat centres only the hat, since buttons and stick take no hat number. A
  // second controller reads as fully at rest.
  const Case cases[] = {
      {1, 0, frame.pad, 9000, -700, 300},
      {1, 1, frame.pad, -1, -700, 300},
      {2, 0, 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad * 10 + c.hat);
    EXPECT_EQ(kit->ReadPadButtons(c.pad), c.buttons);
    EXPECT_EQ(kit->ReadPadHat(c.pad, c.hat), c.hat_value);
    // Starting from 5 shows that the call writes both values, even when the answer is 0.
    int x = 5, y = 5;
    kit->ReadPadStick(&x, &y, c.pad);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  for (size_t i = 0; i < std::size(BattleKeys); ++i) {
    EXPECT_EQ(kit->IsKeyDown(BattleKeys[i]), (frame.keys >> i) & 1) << BattleKeys[i];
  }
  EXPECT_EQ(kit->IsKeyDown(57), 0);
  // The frame's input does not feed back into the device reading, which stays empty.
  EXPECT_EQ(kit->ReadDevices(), FrameInput{});
}

TEST_F(KitTest, RandomUpToScalesMersenneTwisterDraws) {
  std::mt19937 reference(1234);  // the seed the fixture gives the kit
  for (int i = 0; i < 200; ++i) {
    // One reference draw is taken on each pass, including the passes that ask for 0, so the kit
    // must use up a draw there too or the sequences part. The result is the top of the 64-bit
    // product r * (n + 1), shifted right by 32: for n = 3 that is r >> 30, for INT_MAX it is r >>
    // 1.
    const uint32_t r = reference();
    switch (i % 4) {
      case 0:
        EXPECT_EQ(kit->RandomUpTo(0), 0);
        break;
      case 1:
        EXPECT_EQ(kit->RandomUpTo(1), static_cast<int>(r >> 31));
        break;
      case 2:
        EXPECT_EQ(kit->RandomUpTo(INT_MAX), static_cast<int>(r >> 1));
        break;
      default:
        EXPECT_EQ(kit->RandomUpTo(3), static_cast<int>(r >> 30));
        break;
    }
  }
}

TEST_F(KitTest, RandomUpToStaysInRange) {
  int seen[7] = {};
  for (int i = 0; i < 7000; ++i) {
    const int value = kit->RandomUpTo(6);
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 6);
    ++seen[value];
  }
  // Seven values over 7000 draws average 1000 apiece with a spread of about 29, so 800 leaves wide
  // room. The upper bound 6 is itself a possible result.
  for (const int count : seen) EXPECT_GT(count, 800);
  // A negative limit answers 0 instead of widening the range.
  EXPECT_EQ(kit->RandomUpTo(-5), 0);
}

TEST_F(KitTest, SeedFixesTheTickCount) {
  // The count is the seed itself and does not advance between calls.
  EXPECT_EQ(kit->GetTickCount(), 1234u);
  EXPECT_EQ(kit->GetTickCount(), 1234u);
}

TEST(KeyboardHelpTest, NamesTheBattleKeysAndEveryButton) {
  const std::string help = KeyboardHelp();
  EXPECT_NE(help.find("X                 button 3"), std::string::npos) << help;
  EXPECT_NE(help.find("Z                 button 4"), std::string::npos) << help;
  for (int button = 1; button <= 12; ++button) {
    // The space after the number keeps "button 1" from being found inside "button 10".
    EXPECT_NE(help.find("button " + std::to_string(button) + " "), std::string::npos) << button;
  }
}

}  // namespace
}  // namespace ostravik::testing
