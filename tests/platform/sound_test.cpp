// Sounds in headless mode, where time is virtual: each presented frame is 1/60 s.
#include <gtest/gtest.h>

#include "fixtures.h"

namespace ostravik::testing {
namespace {

class SoundTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    WriteWav(folder / "half.wav", 0.5);  // 30 frames
    sound = kit->LoadSoundFile("half.wav");
    ASSERT_NE(sound, -1);
  }
  const VirtualOutput& voices() { return dynamic_cast<VirtualOutput&>(kit->sounds()->output()); }
  const VirtualOutput::Voice& voice(int k) {
    return voices().voice(kit->sounds()->FirstVoice(sound) + k);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) kit->PresentFrame();
  }

  SoundHandle sound = -1;
};

TEST_F(SoundTest, VoicesStartInTurnAndAFourthStartRestartsTheFirst) {
  const int expected_starts[][3] = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 1, 1}};
  for (const auto& starts : expected_starts) {
    kit->StartSound(sound, PlayOnce, 1);
    Frames(10);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(voice(k).starts, starts[k]) << k;
  }
  // The restarted first voice runs 30 frames from its new start, ten of which have gone.
  Frames(19);
  EXPECT_EQ(kit->IsSoundPlaying(sound), 1);
  Frames(1);
  EXPECT_EQ(kit->IsSoundPlaying(sound), 0);
}

TEST_F(SoundTest, OncePlaysItsLengthLoopPlaysUntilHalted) {
  EXPECT_EQ(kit->IsSoundPlaying(sound), 0);
  kit->StartSound(sound, PlayOnce, 1);
  Frames(29);
  EXPECT_EQ(kit->IsSoundPlaying(sound), 1);
  Frames(1);
  EXPECT_EQ(kit->IsSoundPlaying(sound), 0);

  kit->StartSound(sound, PlayLoop, 1);
  Frames(1000);
  EXPECT_EQ(kit->IsSoundPlaying(sound), 1);
  kit->HaltSound(sound);
  EXPECT_EQ(kit->IsSoundPlaying(sound), 0);

  kit->StartSound(sound, PlayOnce, 1);
  kit->StartSound(sound, PlayLoop, 1);
  kit->HaltSound(sound);
  EXPECT_EQ(kit->IsSoundPlaying(sound), 0);
}

TEST_F(SoundTest, HandlesOfOneFileShareItsDecodingButNotTheirVoices) {
  const SoundHandle other = kit->LoadSoundFile("half.wav");
  ASSERT_NE(other, -1);
  EXPECT_NE(other, sound);
  kit->StartSound(other, PlayLoop, 1);
  EXPECT_EQ(kit->IsSoundPlaying(sound), 0);
  EXPECT_EQ(kit->IsSoundPlaying(other), 1);
}

TEST_F(SoundTest, VolumeFollowsTheAttenuationCurve) {
  // 50 log10(v / 255) dB is a gain of (v / 255)^2.5 on the mixer's 0..128.
  const std::pair<int, int> cases[] = {{255, 128}, {192, 63}, {128, 23}, {1, 0}, {0, 0},
                                       {-20, 0},   {999, 128}};
  for (const auto& [volume, mixer] : cases) {
    kit->SetSoundVolume(volume, sound);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(voice(k).volume, mixer) << volume;
  }
}

}  // namespace
}  // namespace ostravik::testing
