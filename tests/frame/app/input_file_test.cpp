/*
 * Checks the text format of recorded input in both directions: ParseInput turns it into a seed,
 * assists, runs of equal frames and check points, and InputWriter produces it from single frames.
 * A malformed text is answered with an error that starts with the line at fault. The writer tests
 * feed their output back to the parser, so a change to the format has to be made on both sides.
 */
#include "frame/app/input_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace ostravik {
namespace {

TEST(ParseInputTest, ReadsSeedRunsAndChecksSkippingCommentsAndBlankLines) {
  // Also covers the looser spellings that are taken: a line ending in \r\n, leading spaces, a tab
  // between fields, and an upper-case 0X.
  const InputParse parse = ParseInput(
      "ostravik-input 1\r\n"
      "seed 4294967295\n"
      "# a comment\n"
      "\n"
      "12 0x0 -1 0 0 -\n"
      "  3\t0X8A0 27000 -1000 1000 205,44\n"
      "check 15 0xFFFFFFFFFFFFFFFF\n"
      "1 0xffffffff 35999 0 -3 44,45,203,205\n");
  ASSERT_EQ(parse.error, "");
  const InputScript& script = parse.script;
  EXPECT_EQ(script.seed, 4294967295u);
  ASSERT_EQ(script.spans.size(), 3u);
  EXPECT_EQ(script.spans[0].count, 12);
  EXPECT_EQ(script.spans[0].input, FrameInput{});
  EXPECT_EQ(script.spans[1].count, 3);
  // Key codes become bits by their place in BattleKeys, whatever their order in the file: 205 sets
  // bit 3 and 44 sets bit 0, giving 0b1001.
  EXPECT_EQ(script.spans[1].input, (FrameInput{0x8A0, 27000, -1000, 1000, 0b1001}));
  EXPECT_TRUE(script.spans[1].input.KeyDown(KeyRight));
  EXPECT_TRUE(script.spans[1].input.KeyDown(KeyZ));
  EXPECT_FALSE(script.spans[1].input.KeyDown(KeyX));
  // The largest values allowed: all 32 pad bits, and a hat of 35999, as 36000 is refused.
  EXPECT_EQ(script.spans[2].input, (FrameInput{0xFFFFFFFF, 35999, 0, -3, 0b1111}));
  ASSERT_EQ(script.checks.size(), 1u);
  // A check's frame is the number of frames played before it, here 12 + 3 = 15.
  EXPECT_EQ(script.checks[0].frame, 15);
  EXPECT_EQ(script.checks[0].value, 0xFFFFFFFFFFFFFFFFull);
}

TEST(ParseInputTest, RefusesAMalformedFileNamingTheLine) {
  const std::string head = "ostravik-input 1\n# spans\n";
  // Besides bad values, the rows fix the order of lines: the header comes first, the seed before
  // assists and runs, and assists before runs. Seed and assists may each stand only once, and so
  // may a check for a given frame.
  const struct {
    std::string text;
    std::string error_start;
  } cases[] = {
      {"", "line 1:"},
      {"ostravik-input 2\n", "line 1:"},
      {"# comment first\nostravik-input 1\n", "line 1:"},
      {head + "0 0x0 -1 0 0 -\n", "line 3:"},
      {head + "x 0x0 -1 0 0 -\n", "line 3:"},
      {head + "5000000000 0x0 -1 0 0 -\n", "line 3:"},
      {head + "1 80 -1 0 0 -\n", "line 3:"},
      {head + "1 0x -1 0 0 -\n", "line 3:"},
      {head + "1 0x-1 -1 0 0 -\n", "line 3:"},
      {head + "1 0x100000000 -1 0 0 -\n", "line 3:"},
      {head + "1 0x0 36000 0 0 -\n", "line 3:"},
      {head + "1 0x0 -2 0 0 -\n", "line 3:"},
      {head + "1 0x0 -1 1001 0 -\n", "line 3:"},
      {head + "1 0x0 -1 0 -1001 -\n", "line 3:"},
      {head + "1 0x0 -1 0 0 46\n", "line 3:"},
      {head + "1 0x0 -1 0 0 44,\n", "line 3:"},
      {head + "1 0x0 -1 0 0\n", "line 3:"},
      {head + "1 0x0 -1 0 0 - 7\n", "line 3:"},
      {head + "1 0x0 -1 0 0 -\nseed 3\n", "line 4:"},
      {head + "seed 3\nseed 3\n", "line 4:"},
      {head + "seed -1\n", "line 3:"},
      {head + "check 0 0x1\n", "line 3:"},
      {head + "check 300 0x1\ncheck 300 0x1\n", "line 4:"},
      {head + "check 300 12\n", "line 3:"},
      {head + "check 300\n", "line 3:"},
      {head + "assists 75 -\n", "line 3:"},
      {head + "assists 50\n", "line 3:"},
      {head + "assists 50 turbo\n", "line 3:"},
      {head + "assists 50 hold_to_mash,hold_to_mash\n", "line 3:"},
      {head + "assists 50 hold_to_mash,\n", "line 3:"},
      {head + "assists 50 - -\n", "line 3:"},
      {head + "assists 50 -\nassists 50 -\n", "line 4:"},
      {head + "assists 50 -\nseed 3\n", "line 4:"},
      {head + "1 0x0 -1 0 0 -\nassists 50 -\n", "line 4:"},
  };
  for (const auto& c : cases) {
    const std::string error = ParseInput(c.text).error;
    // rfind with position 0 can match only at the very start, so this asks whether the error
    // begins with the line number.
    EXPECT_EQ(error.rfind(c.error_start, 0), 0u) << c.text << " -> " << error;
  }
}

// The assists line names the speed and the flags the recording was made
// with; it is written only when one is on, and a file without it has none.
TEST(InputAssistsTest, TheLineIsWrittenOnlyWithAnAssistAndReadsBack) {
  const struct {
    Assists assists;
    const char* line;
  } table[] = {
      {{}, ""},
      {{70, false, false}, "assists 70 -\n"},
      {{100, true, false}, "assists 100 hold_to_mash\n"},
      {{50, true, true}, "assists 50 hold_to_mash,one_press_for_two\n"},
      {{90, false, true}, "assists 90 one_press_for_two\n"},
  };
  for (const auto& c : table) {
    EXPECT_EQ(AssistsLine(c.assists), c.line);
    std::ostringstream out;
    // The assists come after the clock in the argument list, so a clock has to be passed here as
    // well.
    InputWriter writer(out, 42u, std::chrono::steady_clock::now, c.assists);
    writer.AddFrame(FrameInput{});
    // More equal frames could still follow the last one, so the run is complete only after Finish.
    writer.Finish();
    EXPECT_EQ(out.str(), "ostravik-input 1\nseed 42\n" + std::string(c.line) +
                             "# COUNT PAD HAT STICK_X STICK_Y KEYS\n1 0x0 -1 0 0 -\n");
    const InputParse back = ParseInput(out.str());
    ASSERT_EQ(back.error, "") << c.line;
    EXPECT_EQ(back.script.seed, 42u);
    // Without an assists line the script holds no assists at all, rather than a set of default
    // ones.
    EXPECT_EQ(back.script.assists.has_value(), c.assists.Any()) << c.line;
    if (back.script.assists) {
      EXPECT_EQ(*back.script.assists, c.assists);
    }
    EXPECT_EQ(back.script.FrameCount(), 1);
  }
  // Written by hand, the flags may come in any order.
  const InputParse by_hand =
      ParseInput("ostravik-input 1\nassists 60 one_press_for_two,hold_to_mash\n");
  ASSERT_EQ(by_hand.error, "");
  EXPECT_EQ(by_hand.script.assists, (Assists{60, true, true}));
}

TEST(InputWriterTest, MergesEqualFramesAndSplitsRunsAtCheckPoints) {
  std::ostringstream out;
  InputWriter writer(out, std::nullopt);
  const FrameInput idle;
  // Written as 0x40 9000 -1000 250 44,203: key bits 0 and 2 are the codes 44 and 203.
  const FrameInput fight{PadButton(3), 9000, -1000, 250, 0b0101};
  writer.AddFrame(idle);
  writer.AddFrame(idle);
  writer.AddFrame(fight);
  // The check falls between two equal fight frames. They are written as two runs of 1 instead of
  // one run of 2, because a check line can stand only between runs; hence four spans below.
  writer.AddCheck(3, 0xabc);
  writer.AddFrame(fight);
  writer.AddFrame(idle);
  writer.Finish();
  const std::string text = out.str();
  EXPECT_EQ(text,
            "ostravik-input 1\n# COUNT PAD HAT STICK_X STICK_Y KEYS\n"
            "2 0x0 -1 0 0 -\n1 0x40 9000 -1000 250 44,203\ncheck 3 0x0000000000000abc\n"
            "1 0x40 9000 -1000 250 44,203\n1 0x0 -1 0 0 -\n");

  const InputParse back = ParseInput(text);
  ASSERT_EQ(back.error, "");
  // A writer given no seed leaves the seed line out, and the parser then reports none.
  EXPECT_FALSE(back.script.seed);
  ASSERT_EQ(back.script.spans.size(), 4u);
  EXPECT_EQ(back.script.spans[1].input, fight);
  EXPECT_EQ(back.script.spans[3].input, idle);
  ASSERT_EQ(back.script.checks.size(), 1u);
  EXPECT_EQ(back.script.checks[0].value, 0xabcu);
}

}  // namespace
}  // namespace ostravik
