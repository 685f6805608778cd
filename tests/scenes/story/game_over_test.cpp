/*
 * Runs the GameOver scene on a recording kit and judges it by the calls the kit logs and by the
 * scene's own fields. Each test loads the scene first and then updates it once per frame, because
 * the stamp, the music and the finish all depend on how many updates have run since the load.
 * Clearing the log between an update and a drawing keeps their calls apart.
 */
#include "scenes/story/game_over.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/recording_kit.h"

namespace ostravik {
namespace {

using testing::RecordingKit;

std::string Stamp(const std::string& scale, const std::string& angle, ImageHandle stamp) {
  return "BlitImageRotated(320,240," + scale + "," + angle + "," + std::to_string(stamp) + ",1,0)";
}

TEST(GameOverTest, StampSpinsInFromFrame60AndRestsUntilTheFinish) {
  RecordingKit kit;
  SharedState shared;
  GameOver scene;
  scene.LoadGameOver(kit, shared);
  EXPECT_EQ(kit.Log(), (std::vector<std::string>{"LoadImageFile(\"gra/gameover.jpg\",1)",
                                                 "LoadImageFile(\"gra/finish.png\",1)",
                                                 "LoadSoundFile(\"sound/gameover.mp3\")"}));
  const ImageHandle picture = kit.HandleOf("gra/gameover.jpg");
  const ImageHandle stamp = kit.HandleOf("gra/finish.png");
  const SoundHandle music = kit.SoundOf("sound/gameover.mp3");
  // From scale 4 and angle 0, each step takes 0.2 off the scale and adds 0.5 to the angle, so
  // frame 60 shows 3.8 and 0.5. Frame 74 is the fifteenth step: the scale lands just under 1
  // through rounding in doubles, with the angle at 7.5. The next frame settles on exactly 1 and 0,
  // which then hold.
  const std::map<int, std::string> stamp_at = {
      {60, Stamp("3.8", "0.5", stamp)},
      {74, Stamp("0.9999999999999987", "7.5", stamp)},
      {75, Stamp("1", "0", stamp)},
      {600, Stamp("1", "0", stamp)},
  };

  for (int frame = 0; frame <= 600; ++frame) {
    kit.ClearLog();
    const bool finished = scene.UpdateGameOver(kit, shared);
    ASSERT_EQ(finished, frame == 600) << "frame " << frame;
    const bool halted = kit.Count("HaltSound") > 0;
    EXPECT_EQ(halted, frame == 600) << "frame " << frame;
    kit.ClearLog();
    scene.DrawGameOver(kit, shared);
    const auto& drawn = kit.Log();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0], "BlitImage(0,0," + std::to_string(picture) + ",1)");
    if (frame < 60) {
      EXPECT_EQ(drawn.size(), 1u) << "no stamp before frame 60, frame " << frame;
    }
    if (const auto it = stamp_at.find(frame); it != stamp_at.end()) {
      EXPECT_EQ(drawn, (std::vector<std::string>{drawn[0], it->second})) << "frame " << frame;
    }
  }
  // The loop made 601 updates, yet the counter rests at 600, the frame that finishes.
  EXPECT_EQ(scene.gameover_frames, 600);
  EXPECT_EQ(kit.IsSoundPlaying(music), 0);
}

TEST(GameOverTest, MusicStartsInFrameZeroAndAgainWheneverItEnds) {
  RecordingKit kit;
  SharedState shared;
  GameOver scene;
  scene.LoadGameOver(kit, shared);
  const SoundHandle music = kit.SoundOf("sound/gameover.mp3");
  const std::string start = "StartSound(" + std::to_string(music) + ",1,1)";
  scene.UpdateGameOver(kit, shared);
  EXPECT_EQ(kit.Calls("StartSound"), std::vector<std::string>{start});
  for (int frame = 1; frame < 300; ++frame) scene.UpdateGameOver(kit, shared);
  EXPECT_EQ(kit.Count("StartSound"), 1);
  // Only the kit's playing state changes here, so the second start comes from asking whether the
  // music still plays, not from a frame count.
  kit.SetSoundPlaying(music, false);
  scene.UpdateGameOver(kit, shared);
  EXPECT_EQ(kit.Calls("StartSound"), (std::vector<std::string>{start, start}));
}

TEST(GameOverTest, EveryTimeOutLoadsNewHandlesUnderTheBlackKeyAndStartsOver) {
  RecordingKit kit;
  SharedState shared;
  GameOver scene;
  kit.SetColorKey(0, 255, 0);  // as start-up leaves it for this load
  scene.LoadGameOver(kit, shared);
  kit.SetColorKey(0, 0, 0);  // the key after start-up
  for (int frame = 0; frame < 70; ++frame) scene.UpdateGameOver(kit, shared);
  ASSERT_TRUE(scene.stamp_visible);
  // This copy keeps the first load's handles, which the next load overwrites in the scene.
  const GameOver first = scene;

  for (int time_out = 0; time_out < 2; ++time_out) {
    const GameOver before = scene;
    scene.LoadGameOver(kit, shared);
    EXPECT_NE(scene.gameover_image, before.gameover_image);
    EXPECT_NE(scene.finish_image, before.finish_image);
    EXPECT_NE(scene.gameover_music, before.gameover_music);
    EXPECT_EQ(scene.gameover_frames, 0);
    EXPECT_FALSE(scene.stamp_visible);
    EXPECT_EQ(scene.stamp_scale, 4.0);
    EXPECT_EQ(scene.stamp_angle, 0.0);
    kit.ClearLog();
    // Frames 0 to 60 reach the stamp's first step, which the drawing after the loop expects as 3.8
    // and 0.5.
    for (int frame = 0; frame <= 60; ++frame) scene.UpdateGameOver(kit, shared);
    EXPECT_EQ(
        kit.Calls("StartSound"),
        std::vector<std::string>{"StartSound(" + std::to_string(scene.gameover_music) + ",1,1)"});
  }

  kit.ClearLog();
  scene.DrawGameOver(kit, shared);
  EXPECT_EQ(kit.Log(), (std::vector<std::string>{
                           "BlitImage(0,0," + std::to_string(scene.gameover_image) + ",1)",
                           Stamp("3.8", "0.5", scene.finish_image)}));
  // A picture keeps the key in force when it was loaded, so the first load's stays green after the
  // key has turned black.
  EXPECT_EQ(kit.Image(first.gameover_image)->key, PackColor(0, 255, 0));
  EXPECT_EQ(kit.Image(scene.gameover_image)->key, PackColor(0, 0, 0));
  EXPECT_EQ(kit.Image(scene.finish_image)->key, PackColor(0, 0, 0));
}

}  // namespace
}  // namespace ostravik
