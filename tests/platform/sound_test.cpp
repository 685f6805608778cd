// Sounds in headless mode, where time is virtual: each presented frame is
// 1/60 s; and the samples a decoded sound keeps for playing.
#include <SDL_mixer.h>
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
  const std::pair<int, int> cases[] = {{255, 128}, {192, 63}, {128, 23}, {1, 0},
                                       {0, 0},     {-20, 0},  {999, 128}};
  for (const auto& [volume, mixer] : cases) {
    kit->SetSoundVolume(volume, sound);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(voice(k).volume, mixer) << volume;
  }
}

// An output that plays samples, holding on to the last clip it was given.
class ClipOutput : public VoiceOutput {
 public:
  explicit ClipOutput(SoundClip& clip) : clip_(clip) {}
  void Reserve(int) override {}
  void Start(int, const SoundClip& clip, bool) override { clip_ = clip; }
  void Halt(int) override {}
  bool Playing(int) const override { return false; }
  void SetVolume(int, int) override {}
  void Pause(bool) override {}
  void SetMasterGain(int) override {}

 private:
  SoundClip& clip_;
};

// The headless kit has opened the mixer, so files decode to the device's format.
using DecodedSoundTest = KitTest;

TEST_F(DecodedSoundTest, ChannelsAlikeInEveryFrameAreKeptOnce) {
  int rate = 0, device_channels = 0;
  ASSERT_TRUE(Mix_QuerySpec(&rate, nullptr, &device_channels));
  ASSERT_EQ(device_channels, 2);
  const std::vector<int16_t> wave = {0, 1000, -1000, 32767, -32768, 7, -7, 300};
  std::vector<int16_t> alike, apart;
  for (size_t i = 0; i < wave.size(); ++i) {
    alike.insert(alike.end(), 2, wave[i]);
    apart.push_back(wave[i]);
    // One sample apart is enough to keep both channels.
    apart.push_back(static_cast<int16_t>(i == 5 ? wave[i] + 1 : wave[i]));
  }
  struct Case {
    const char* name;
    const std::vector<int16_t>& file;
    int kept_channels;
    const std::vector<int16_t>& kept;
  } cases[] = {{"alike", alike, 1, wave}, {"apart", apart, 2, apart}};
  for (const Case& c : cases) {
    // At the device's own rate the samples come through unchanged.
    WriteWav(folder / "pair.wav", 2, static_cast<uint32_t>(rate), c.file);
    SoundClip clip;
    SoundBank bank(std::make_unique<ClipOutput>(clip), true);
    const SoundHandle sound = bank.Load(folder / "pair.wav");
    bank.Start(sound, false);
    ASSERT_TRUE(clip.samples) << c.name;
    EXPECT_EQ(clip.samples->channels, c.kept_channels) << c.name;
    EXPECT_EQ(clip.samples->samples, c.kept) << c.name;
    EXPECT_EQ(clip.frames, 1) << c.name;
  }
}

TEST_F(DecodedSoundTest, AMonoFileKeepsOneChannelAndItsLength) {
  WriteWav(folder / "mono.wav", 0.5);
  SoundClip clip;
  SoundBank bank(std::make_unique<ClipOutput>(clip), true);
  bank.Start(bank.Load(folder / "mono.wav"), false);
  ASSERT_TRUE(clip.samples);
  int rate = 0;
  ASSERT_TRUE(Mix_QuerySpec(&rate, nullptr, nullptr));
  EXPECT_EQ(clip.samples->channels, 1);
  EXPECT_EQ(clip.samples->Frames(), static_cast<size_t>(rate / 2));
  EXPECT_EQ(clip.frames, 30);
}

}  // namespace
}  // namespace ostravik::testing
