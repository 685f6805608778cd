// Fast-forward: while B (button 2) or Enter (button 10) is held in a scene
// that reads no input, the game shows one frame in eight; every frame still
// runs, and the scene after is neither hurried nor acted on by the button.
#include "frame/loop/fast_forward.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/play_game.h"
#include "frame/loop/fake_scenes.h"

namespace ostravik {
namespace {

using testing::FakeGame;
using testing::InputFrame;

// One letter a frame for the scene whose update ran ('t' for the title),
// upper case when the frame was presented, lower case when it was not.
std::string ShownFrames(FakeGame& game) {
  static const std::map<std::string, char> letters = {
      {"story", 's'},      {"game_over", 'g'}, {"battle", 'b'},      {"run_stage", 'r'},
      {"swim_stage", 'w'}, {"ending", 'e'},    {"event_stage", 'v'},
  };
  std::string shown;
  char scene = 't';
  for (const std::string& line : game.trail.Lines()) {
    const size_t update = line.find(".Update");
    if (update != std::string::npos) scene = letters.at(line.substr(0, update));
    if (line == "PresentFrame()" || line == "EndUnshownFrame()") {
      shown += line == "PresentFrame()" ? static_cast<char>(scene - 'a' + 'A') : scene;
      scene = 't';
    }
  }
  return shown;
}

TEST(FastForwardTest, ShowsOneFrameInEightWhileHeldInScenesWithoutInput) {
  struct Case {
    const char* name;
    PadBits held;          // from the second frame on; the first leaves the title
    int32_t time_left;     // 2: the first run times out into the game over
    int run_frames;        // how long each running scene lasts; 0: for ever
    std::string expected;  // see ShownFrames; also the number of frames run
  };
  // Twenty frames of a scene without input, hurried: the eighth and the
  // sixteenth are shown, and the last at once, as the scene after reads input.
  const std::string story = "sssssssSsssssssSsssS";
  const std::string story_shown = "SSSSSSSSSSSSSSSSSSSS";
  const std::string ending = "eeeeeeeEeeeeeeeEeeeE";
  const std::string game_over = "gggggggGgggggggGgggG";
  const Case cases[] = {
      {"B through the story", PadButton(2), 10800, 0, "T" + story + "RRR"},
      {"Enter through the story", PadButton(10), 10800, 0, "T" + story + "RRR"},
      {"both through the story", PadButton(2) | PadButton(10), 10800, 0, "T" + story + "RRR"},
      {"nothing held", 0, 10800, 0, "T" + story_shown + "RRR"},
      {"other buttons", PadButton(1) | PadButton(4) | PadButton(9) | PadDown, 10800, 0,
       "T" + story_shown + "RRR"},
      // Every stage shows each of its frames; so does the title after the
      // ending or the game over, which the held button does not start.
      {"B through the whole chain", PadButton(2), 10800, 1,
       "T" + story + "RWBRVR" + ending + "TTT"},
      {"Enter through a time-out", PadButton(10), 2, 1, "T" + story + "RW" + game_over + "TTT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeGame game;
    game.story.finish_at = 20;
    game.ending.finish_at = 20;
    game.game_over.finish_at = 20;
    game.run_stage.finish_at = c.run_frames;
    game.state.shared.time_left = c.time_left;
    InputFrame leave_title;
    leave_title.pad = PadButton(4);
    InputFrame held;
    held.pad = c.held;
    game.kit.ScriptInput({leave_title, held});
    DevicesInput devices(game.kit);
    PlayOptions options;
    options.frame_limit = static_cast<int64_t>(c.expected.size());
    std::ostringstream errors;
    ASSERT_EQ(PlayGame(game.kit, game.loop, devices, {}, options, errors), ExitClosed);
    EXPECT_EQ(ShownFrames(game), c.expected);
  }
}

}  // namespace
}  // namespace ostravik
