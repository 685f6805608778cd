// What the game writes survives its end, however it ends: the recording
// reaches the file as it goes, the screenshot appears whole or not at all.
#include <chrono>
#include <numeric>
#include <thread>

#include "e2e/game_folder.h"
#include "frame/app/input_file.h"
#include "support/child_process.h"

namespace ostravik {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class NothingLostTest : public e2e::GameFolderTest {};

TEST_F(NothingLostTest, RecordingReachesTheFileInWholeLinesEverySecond) {
  Clock::time_point now{};
  std::ofstream file(Path("rec.txt"), std::ios::binary);
  InputWriter writer(file, 5u, [&now] { return now; });
  const std::string header = "ostravik-input 1\nseed 5\n# COUNT PAD HAT STICK_X STICK_Y KEYS\n";
  EXPECT_EQ(Read("rec.txt"), header);

  const FrameInput idle;
  const FrameInput fight{PadButton(3), 9000, -1000, 250, 0b0101};
  for (int frame = 0; frame < 59; ++frame) {
    writer.AddFrame(idle);
    now += milliseconds(16);
  }
  writer.AddCheck(59, 0xabc);
  writer.AddFrame(fight);
  EXPECT_EQ(Read("rec.txt"), header) << "written before a second had passed";

  now += milliseconds(100);  // 1.04 s since the header went out
  writer.AddFrame(fight);
  const std::string first_second =
      header + "59 0x0 -1 0 0 -\ncheck 59 0x0000000000000abc\n2 0x40 9000 -1000 250 44,203\n";
  EXPECT_EQ(Read("rec.txt"), first_second);

  // The same input goes on in a new span; Finish writes it.
  writer.AddFrame(fight);
  writer.Finish();
  EXPECT_EQ(Read("rec.txt"), first_second + "1 0x40 9000 -1000 250 44,203\n");
}

int64_t FramesIn(const InputScript& script) {
  return std::accumulate(script.spans.begin(), script.spans.end(), int64_t{0},
                         [](int64_t sum, const InputSpan& span) { return sum + span.count; });
}

// The frames a recording holds so far; 0 while it holds none or cannot be read.
int64_t FramesWritten(const std::string& text) {
  const InputParse parse = ParseInput(text);
  return parse.error.empty() ? FramesIn(parse.script) : 0;
}

TEST_F(NothingLostTest, KilledRecordingReplaysEveryFrameItHolds) {
  testing::ChildProcess game(Path(""), OSTRAVIK_BINARY,
                             {"--headless", "--data", OSTRAVIK_PACK, "--autoplay", "--seed", "3",
                              "--frames", "100000000", "--record", "rec.txt"});
  ASSERT_TRUE(game.Started());
  // Killed once the recording has reached the file twice, a second or two
  // into play, long before its frames run out.
  const auto give_up = Clock::now() + std::chrono::minutes(2);
  int64_t first = 0;
  while ((first = FramesWritten(Read("rec.txt"))) == 0 && Clock::now() < give_up) {
    std::this_thread::sleep_for(milliseconds(50));
  }
  while (FramesWritten(Read("rec.txt")) == first && Clock::now() < give_up) {
    std::this_thread::sleep_for(milliseconds(50));
  }
  game.Kill();
  ASSERT_EQ(game.Wait().how, testing::Ending::kKilled) << "the game ended before it was killed";

  const InputParse recorded = ParseInput(Read("rec.txt"));
  ASSERT_EQ(recorded.error, "");
  const int64_t frames = FramesIn(recorded.script);
  ASSERT_GT(frames, 0);
  ASSERT_EQ(RunWithPack("--replay rec.txt --frames " + std::to_string(frames)), 0) << Read("err");
}

TEST_F(NothingLostTest, ScreenshotReplacesTheFileWholeAndLeavesNothingElse) {
  Write("shot.png", "an older file");
  ASSERT_EQ(RunWithPack("--frames 2 --screenshot shot.png"), 0) << Read("err");
  EXPECT_EQ(Read("shot.png").substr(1, 3), "PNG");
  EXPECT_FALSE(std::filesystem::exists(Path("shot.png.partial")));

  ASSERT_EQ(RunWithPack("--frames 2 --screenshot missing/shot.png"), 2);
  EXPECT_NE(Read("err").find("cannot write the screenshot missing/shot.png"), std::string::npos)
      << Read("err");
  EXPECT_FALSE(std::filesystem::exists(Path("missing")));
}

}  // namespace
}  // namespace ostravik
