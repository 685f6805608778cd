#include "frame/loop/frame_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/loop/fake_scenes.h"

namespace ostravik {
namespace {

using testing::FakeGame;
using Lines = std::vector<std::string>;

// The text after one counted frame: 10799 / 60 = 179.98, which rounds to 180.0. The colour
// 16711680 is 0xFF0000.
const std::string TimeShown180 = "DrawText(480,0,16711680,\"残り時間: 180.0秒\")";
const std::string TimeShown0 = "DrawText(480,0,16711680,\"残り時間: 0.0秒\")";
// What opens each frame: the pump comes from FakeGame::Frame itself, the other two calls from the
// loop.
const Lines FrameStart = {"PumpWindowMessages()", "ClearBackBuffer()", "ReadPadButtons(1)"};

Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The load steps as start-up runs them: the battle's load changes the key and
// the event stage's leaves it black.
const Lines StartUpLoads = {
    "story.Load(0) key=00ff00",  "game_over.Load(0) key=00ff00",   "battle.Load(0) key=00ff00",
    "SetColorKey(0,0,255)",      "run_stage.Load(0) key=0000ff",   "swim_stage.Load(0) key=0000ff",
    "ending.Load(0) key=0000ff", "event_stage.Load(0) key=0000ff", "SetColorKey(0,0,0)",
};

// The same order as the loads above, which is the order the scenes are handed to the loop and not
// the order they are played in.
const Lines Resets = {"story.Reset",      "game_over.Reset", "battle.Reset",     "run_stage.Reset",
                      "swim_stage.Reset", "ending.Reset",    "event_stage.Reset"};

// Runs one frame and answers what it logged.
Lines FrameLines(FakeGame& game) {
  // Lines() first copies the kit calls still waiting in the log, so calls made before the frame
  // are counted here and cannot show up among its lines. A count is kept, not an iterator, because
  // the vector grows.
  const size_t mark = game.trail.Lines().size();
  game.Frame();
  return game.trail.Since(mark);
}

TEST(StartUpTest, OpensTheKitThenLoadsTitleAndScenesInOrder) {
  FakeGame game;
  ASSERT_TRUE(game.loop.StartUp(game.kit));
  const Lines expected =
      Concat({{"ChangeWindowMode(1)", "SetWindowTitle(\"Ostravik\")", "KitInit()",
               "SetScreenMode(640,480,24,60)", "SelectBackBuffer()", "SetClearColor(128,128,128)",
               "SetColorKey(0,255,0)", "LoadSoundFile(\"sound/title.mp3\")",
               "LoadImageFile(\"gra/title.jpg\",1)"},
              StartUpLoads});
  EXPECT_EQ(game.trail.Lines(), expected);
  // The picture keeps the green key it was loaded under, although the later loads have left the
  // kit's key black.
  EXPECT_EQ(game.kit.Image(game.state.title_image)->key, PackColor(0, 255, 0));
  EXPECT_EQ(game.state.title_image, game.kit.HandleOf("gra/title.jpg"));
  EXPECT_EQ(game.state.title_music, game.kit.SoundOf("sound/title.mp3"));
  EXPECT_EQ(game.state.scene, Scene::SceneTitle);
  // 180 seconds of 60 frames.
  EXPECT_EQ(game.state.shared.time_left, 10800);
}

TEST(StartUpTest, StopsRightAfterAFailedKitInit) {
  FakeGame game;
  game.kit.init_result = -1;
  EXPECT_FALSE(game.loop.StartUp(game.kit));
  // Nothing follows the failed call: no screen mode, no loads and no KitEnd.
  EXPECT_EQ(game.trail.Lines(),
            (Lines{"ChangeWindowMode(1)", "SetWindowTitle(\"Ostravik\")", "KitInit()"}));
}

TEST(TitleTest, ButtonFourInTheFirstFrameLeavesAfterDrawingThePicture) {
  FakeGame game;
  game.loop.StartUp(game.kit);
  // Button 1 is held as well, to show that another button does not keep button 4 from working.
  game.kit.SetPad(PadButton(4) | PadButton(1));
  // The frame that leaves the title still starts the music, halts it and draws the picture. The
  // scene has changed by the end of the frame, but the story's first step runs only in the next
  // one.
  EXPECT_EQ(FrameLines(game), Concat({FrameStart,
                                      {"IsSoundPlaying(1)", "StartSound(1,1,1)", "HaltSound(1)",
                                       "BlitImage(0,0,1000,1)", "PresentFrame()"}}));
  EXPECT_EQ(game.state.scene, Scene::SceneStory);
  EXPECT_TRUE(game.state.title_started);
  game.kit.SetPad(0);
  EXPECT_EQ(FrameLines(game),
            Concat({FrameStart, {"story.Update t=10800", "story.Draw t=10800", "PresentFrame()"}}));
}

TEST(TitleTest, WaitsWithTheMusicStartedAgainWheneverItHasEnded) {
  FakeGame game;
  game.loop.StartUp(game.kit);
  // The loop asks in each title frame whether the music plays and starts it only when it does not.
  // The two expected frames differ in that one StartSound call.
  const Lines starts = Concat(
      {FrameStart,
       {"IsSoundPlaying(1)", "StartSound(1,1,1)", "BlitImage(0,0,1000,1)", "PresentFrame()"}});
  const Lines plays_on =
      Concat({FrameStart, {"IsSoundPlaying(1)", "BlitImage(0,0,1000,1)", "PresentFrame()"}});
  EXPECT_EQ(FrameLines(game), starts);
  EXPECT_EQ(FrameLines(game), plays_on);
  game.kit.SetSoundPlaying(game.state.title_music, false);  // the tune has ended
  EXPECT_EQ(FrameLines(game), starts);
  EXPECT_EQ(game.state.scene, Scene::SceneTitle);
  EXPECT_FALSE(game.state.title_started);
}

TEST(CountdownTest, OnlyStagesCountDownAndShowTheTimeAfterTheirDraw) {
  FakeGame game;
  game.StartAndLeaveTitle();
  EXPECT_EQ(FrameLines(game),
            Concat({FrameStart, {"story.Update t=10800", "story.Draw t=10800", "PresentFrame()"}}));
  // The clock is taken down between the update and the draw: the update still sees 10800, while
  // the draw and the time display see 10799.
  EXPECT_EQ(FrameLines(game), Concat({FrameStart,
                                      {"run_stage.Update t=10800", "run_stage.Draw t=10799",
                                       TimeShown180, "PresentFrame()"}}));
  // Counted over the whole log, so neither the title nor the story has drawn a time.
  EXPECT_EQ(game.kit.Count("DrawText"), 1);
  EXPECT_EQ(game.state.scene, Scene::SceneSwim);
}

TEST(CountdownTest, TimeOutReloadsTheGameOverAndShowsNoTimeInItsFirstFrame) {
  FakeGame game;
  // With 0 neither scene finishes by itself, so only the clock can end the stage, and the game
  // over stays on afterwards.
  game.run_stage.finish_at = 0;
  game.game_over.finish_at = 0;
  game.StartAndLeaveTitle();
  game.Frame();  // story
  game.state.shared.time_left = 1;
  EXPECT_EQ(FrameLines(game),
            Concat({FrameStart,
                    {"run_stage.Update t=1", "run_stage.Draw t=0", TimeShown0, "PresentFrame()"}}));
  // The time-out is acted on at the start of the next frame: the game over is loaded again and the
  // clock is back at 10800 before its update. The key is black because the event stage's start-up
  // load left it so.
  EXPECT_EQ(FrameLines(game), Concat({FrameStart,
                                      {"game_over.Load(0) key=000000", "game_over.Update t=10800",
                                       "game_over.Draw t=10800", "PresentFrame()"}}));
  EXPECT_EQ(game.state.scene, Scene::SceneGameOver);
  EXPECT_EQ(game.state.shared.time_left, 10800);
}

// The seconds are worked out in single precision: 9 frames are 0.15000001
// seconds and show as 0.2, where 0.15 in double precision would show 0.1.
TEST(CountdownTest, SecondsAreWorkedOutInSinglePrecision) {
  FakeGame game;
  game.StartAndLeaveTitle();
  game.Frame();  // story
  // One more than the 9 to be shown, since the clock goes down before the display is drawn.
  game.state.shared.time_left = 10;
  // After this the trail no longer lines up with the log, because its count of copied lines still
  // stands at the old length. The calls are therefore read from the kit.
  game.kit.ClearLog();
  game.Frame();
  EXPECT_EQ(game.kit.Calls("DrawText"),
            std::vector<std::string>{"DrawText(480,0,16711680,\"残り時間: 0.2秒\")"});
}

// The kit prepares the glyphs of the time display at start-up: any character
// the display shows but the list misses would be made in a stage's frame.
TEST(CountdownTest, TheTimeDisplayShowsOnlyPreparedCharacters) {
  const std::string_view prepared = TimeDisplayCharacters;
  for (const std::string& call : {TimeShown180, TimeShown0}) {
    // Keeps what stands between the first and the last quote of the logged call, which is the text
    // itself.
    const std::string shown = call.substr(call.find('"') + 1, call.rfind('"') - call.find('"') - 1);
    for (size_t at = 0; at < shown.size();) {
      const auto lead = static_cast<uint8_t>(shown[at]);
      // The lead byte of a UTF-8 character tells its length: the first byte of 残 is 0xE6, so three
      // bytes are taken. Whole characters are looked up, as a single byte could match inside a
      // different character.
      const size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      EXPECT_NE(prepared.find(shown.substr(at, bytes)), std::string_view::npos)
          << shown.substr(at, bytes) << " in " << shown;
      at += bytes;
    }
  }
  // The two sample texts hold only a few digits, so the rest, the point and the minus sign are
  // looked up one by one.
  for (const char digit : std::string_view("0123456789.-")) {
    EXPECT_NE(prepared.find(digit), std::string_view::npos) << digit;
  }
}

// A stage that finishes in the frame the time runs out is followed by the
// game over; its successor's steps never run.
TEST(CountdownTest, StageFinishingAsTimeRunsOutLeadsToTheGameOver) {
  struct Case {
    const char* name;
    int frames_before;  // frames after the title up to the stage
    Lines finishing_frame;
    Scene successor;
  };
  // One frame plays the story and leaves the first run next; five play the story, first run, swim,
  // battle and second run and leave the event stage. When the event stage finishes, the final run
  // is loaded with variant 1 between its update and its draw.
  const Case cases[] = {
      {"first run",
       1,
       {"run_stage.Update t=1", "run_stage.Draw t=0", TimeShown0, "PresentFrame()"},
       Scene::SceneSwim},
      {"event stage",
       5,
       {"event_stage.Update t=1", "run_stage.Load(1) key=000000", "event_stage.Draw t=0",
        TimeShown0, "PresentFrame()"},
       Scene::SceneRun3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeGame game;
    game.game_over.finish_at = 0;
    game.StartAndLeaveTitle();
    for (int i = 0; i < c.frames_before; ++i) game.Frame();
    game.state.shared.time_left = 1;
    EXPECT_EQ(FrameLines(game), Concat({FrameStart, c.finishing_frame}));
    // The finished stage has already handed over to its successor here; the game over replaces it
    // at the start of the next frame, before the successor's update.
    EXPECT_EQ(game.state.scene, c.successor);
    EXPECT_EQ(FrameLines(game), Concat({FrameStart,
                                        {"game_over.Load(0) key=000000", "game_over.Update t=10800",
                                         "game_over.Draw t=10800", "PresentFrame()"}}));
  }
}

TEST(ChainTest, RunsEverySceneInOrderWithTheFinalRunReloaded) {
  FakeGame game;
  game.StartAndLeaveTitle();
  const size_t mark = game.trail.Lines().size();
  // Story, first run, swim, battle, second run, event stage, final run and ending: eight frames,
  // the last of which returns to the title.
  for (int i = 0; i < 8; ++i) game.Frame();
  Lines steps;
  for (const std::string& line : game.trail.Since(mark)) {
    // Draws, resets and kit calls are left out; the dot keeps out the kit's own load calls, such
    // as LoadImageFile.
    if (line.find(".Update") != std::string::npos || line.find(".Load") != std::string::npos) {
      steps.push_back(line);
    }
  }
  // One run_stage object plays all three runs. The six stages take one frame each off the clock,
  // from 10800 down to the 10794 the ending sees.
  EXPECT_EQ(steps,
            (Lines{"story.Update t=10800", "run_stage.Update t=10800", "swim_stage.Update t=10799",
                   "battle.Update t=10798", "run_stage.Update t=10797",
                   "event_stage.Update t=10796", "run_stage.Load(1) key=000000",
                   "run_stage.Update t=10795", "ending.Update t=10794", "story.Load(0) key=00ff00",
                   "game_over.Load(0) key=00ff00", "battle.Load(0) key=00ff00",
                   "run_stage.Load(0) key=0000ff", "swim_stage.Load(0) key=0000ff",
                   "ending.Load(0) key=0000ff", "event_stage.Load(0) key=0000ff"}));
  EXPECT_EQ(game.state.scene, Scene::SceneTitle);
}

// A return to the title starts a new play-through exactly as the process
// started: fresh scenes loaded under the same keys, both generators back at
// their start, the full countdown, and a title that waits for button 4 again.
TEST(PlayThroughTest, ReturnToTheTitleStartsAfresh) {
  struct Case {
    const char* name;
    // Must stop one frame short of the return to the title, as the next frame is the one compared.
    std::function<void(FakeGame&)> reach_last_frame;
    Lines last_steps;
  };
  const Case cases[] = {
      {"after the ending",
       [](FakeGame& game) {
         // Seven frames from the story to the final run leave the ending as the next scene.
         for (int i = 0; i < 7; ++i) game.Frame();
       },
       {"ending.Update t=10794", "ending.Draw t=10794"}},
      {"after the game over",
       [](FakeGame& game) {
         game.Frame();  // story
         game.state.shared.time_left = 1;
         game.Frame();  // the first run's last frame
       },
       {"game_over.Load(0) key=000000", "game_over.Update t=10800", "game_over.Draw t=10800"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeGame game;
    game.StartAndLeaveTitle();
    c.reach_last_frame(game);
    game.state.shared.std_random.Next();
    // The whole restart happens inside the last frame, between its draw and its present. The green
    // key has to be set again before the loads, since the key was left black.
    EXPECT_EQ(FrameLines(game), Concat({FrameStart,
                                        c.last_steps,
                                        Resets,
                                        {"ReseedRandom()", "SetColorKey(0,255,0)"},
                                        StartUpLoads,
                                        {"PresentFrame()"}}));
    EXPECT_EQ(game.state.scene, Scene::SceneTitle);
    EXPECT_EQ(game.state.shared.std_random.State(), StdRandom{}.State());
    EXPECT_EQ(game.state.shared.time_left, 10800);
    EXPECT_FALSE(game.state.title_started);
    // The pad is empty, so a title still marked as started would show here by leaving.
    game.Frame();
    EXPECT_EQ(game.state.scene, Scene::SceneTitle);
  }
}

TEST(HashStateTest, FoldsInTheLoopStateAndTheCurrentSceneOnly) {
  struct Case {
    const char* name;
    std::function<void(FakeGame&)> change;
    bool changes_hash;
  };
  const Case cases[] = {
      {"time_left", [](FakeGame& g) { --g.state.shared.time_left; }, true},
      {"pad_state", [](FakeGame& g) { g.state.shared.pad_state = PadButton(1); }, true},
      {"generator", [](FakeGame& g) { g.state.shared.std_random.Next(); }, true},
      {"title_started", [](FakeGame& g) { g.state.title_started = true; }, true},
      {"scene", [](FakeGame& g) { g.state.scene = Scene::SceneRun3; }, true},
      {"current scene's state", [](FakeGame& g) { g.run_stage.updates = 7; }, true},
      {"another scene's state", [](FakeGame& g) { g.battle.updates = 7; }, false},
      {"handles", [](FakeGame& g) { g.state.title_image = 1234; }, false},
  };
  const auto hash_of = [](const FakeGame& game) {
    StateHash hash;
    game.loop.HashState(hash);
    return hash.Value();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeGame base;
    FakeGame changed;
    // Both games stand in SceneRun2, which makes run_stage the current scene. The third run is
    // played by the same object, so the "scene" case can change the hash only through the scene
    // value itself.
    base.state.scene = changed.state.scene = Scene::SceneRun2;
    c.change(changed);
    // The games are built alike, so a difference in the hashes comes from the one change made.
    EXPECT_EQ(hash_of(base) != hash_of(changed), c.changes_hash);
  }
}

}  // namespace
}  // namespace ostravik
