// The kit's voice mixer on its own, mixing into plain buffers: no audio
// device, and SDL's own mixing as the measure of what must be heard.
#include "platform/sdl/sound/voice_mixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ostravik::testing {
namespace {

using Samples = std::vector<int16_t>;

std::shared_ptr<const SoundSamples> Sound(Samples samples, int channels = 1) {
  return std::make_shared<SoundSamples>(SoundSamples{std::move(samples), channels});
}

// What the mixer adds to `stream`, as the audio thread would be handed it.
Samples Mix(VoiceMixer& mixer, Samples stream) {
  mixer.Mix(reinterpret_cast<uint8_t*>(stream.data()), static_cast<int>(stream.size() * 2));
  return stream;
}

Samples Silence(size_t samples) { return Samples(samples, 0); }

// SDL_mixer's channels: `source` in the device's format added to `stream` by SDL.
Samples SdlMix(Samples stream, Samples source, int volume) {
  SDL_MixAudioFormat(reinterpret_cast<Uint8*>(stream.data()),
                     reinterpret_cast<const Uint8*>(source.data()), AUDIO_S16SYS,
                     static_cast<Uint32>(source.size() * 2), volume);
  return stream;
}

const Samples Awkward = {32767, -32768, -1, 1, -3, 3, 12345, -12345, -127, 0, 255, -255};

TEST(VoiceMixerTest, OneChannelIsSpreadToEveryDeviceChannel) {
  for (const int channels : {1, 2, 6}) {
    VoiceMixer mixer(channels);
    mixer.Reserve(1);
    mixer.Start(0, Sound(Awkward), false);
    Samples expected;
    for (const int16_t sample : Awkward) expected.insert(expected.end(), channels, sample);
    EXPECT_EQ(Mix(mixer, Silence(expected.size())), expected) << channels;
  }
}

TEST(VoiceMixerTest, VolumeAndSaturationAreSdlMixAudioFormats) {
  // Over a stream that already holds sound, so that the sums also saturate.
  Samples stream;
  for (size_t i = 0; i < Awkward.size() * 2; ++i) {
    stream.push_back(Awkward[(i * 5 + 3) % Awkward.size()]);
  }
  Samples mono_spread, stereo;
  for (size_t i = 0; i < Awkward.size(); ++i) {
    mono_spread.insert(mono_spread.end(), 2, Awkward[i]);
    stereo.push_back(Awkward[i]);
    stereo.push_back(Awkward[Awkward.size() - 1 - i]);
  }
  for (const int volume : {0, 1, 23, 63, 64, 127, 128}) {
    for (const int sound_channels : {1, 2}) {
      VoiceMixer mixer(2);
      mixer.Reserve(1);
      mixer.Start(0, sound_channels == 1 ? Sound(Awkward) : Sound(stereo, 2), true);
      mixer.SetVolume(0, volume);
      EXPECT_EQ(Mix(mixer, stream),
                SdlMix(stream, sound_channels == 1 ? mono_spread : stereo, volume))
          << "volume " << volume << ", channels " << sound_channels;
    }
  }
}

TEST(VoiceMixerTest, VoicesAreAddedInTurnEachHeldToTheSampleRange) {
  const Samples loud = {32767, -32768, 20000}, quiet = {-32768, 32767, 20000};
  VoiceMixer mixer(1);
  mixer.Reserve(3);
  mixer.Start(0, Sound(loud), false);
  mixer.Start(1, Sound(loud), false);
  mixer.Start(2, Sound(quiet), false);
  // Held after each voice: 32767 + 32767 stays 32767 before the third takes 32768 off.
  const Samples expected = {-1, -1, 32767};
  EXPECT_EQ(SdlMix(SdlMix(SdlMix(Silence(3), loud, 128), loud, 128), quiet, 128), expected);
  EXPECT_EQ(Mix(mixer, Silence(3)), expected);
}

TEST(VoiceMixerTest, LoopingVoiceWrapsAcrossMixes) {
  VoiceMixer mixer(2);
  mixer.Reserve(1);
  mixer.Start(0, Sound({1, 2, 3}), true);
  EXPECT_EQ(Mix(mixer, Silence(10)), (Samples{1, 1, 2, 2, 3, 3, 1, 1, 2, 2}));
  EXPECT_EQ(Mix(mixer, Silence(8)), (Samples{3, 3, 1, 1, 2, 2, 3, 3}));
  EXPECT_TRUE(mixer.Playing(0));
  mixer.Halt(0);
  EXPECT_FALSE(mixer.Playing(0));
  EXPECT_EQ(Mix(mixer, Silence(4)), Silence(4));
}

TEST(VoiceMixerTest, OnceVoiceStopsAtItsEnd) {
  VoiceMixer mixer(1);
  mixer.Reserve(2);
  mixer.Start(0, Sound({1, 2, 3}), false);
  EXPECT_EQ(Mix(mixer, Silence(2)), (Samples{1, 2}));
  EXPECT_TRUE(mixer.Playing(0));
  EXPECT_EQ(Mix(mixer, Silence(3)), (Samples{3, 0, 0}));
  EXPECT_FALSE(mixer.Playing(0));
  EXPECT_EQ(Mix(mixer, Silence(2)), Silence(2));
  // Started again, it plays from its start.
  mixer.Start(0, Sound({1, 2, 3}), false);
  EXPECT_EQ(Mix(mixer, Silence(1)), (Samples{1}));
  // An empty sound ends at once, looping or not.
  mixer.Start(1, Sound({}), true);
  EXPECT_FALSE(mixer.Playing(1));
  EXPECT_EQ(Mix(mixer, Silence(2)), (Samples{2, 3}));
}

TEST(VoiceMixerTest, PausedVoiceKeepsItsPlaceAndIsNotHeard) {
  VoiceMixer mixer(1);
  mixer.Reserve(1);
  mixer.Start(0, Sound({1, 2, 3}), false);
  EXPECT_EQ(Mix(mixer, Silence(1)), (Samples{1}));
  mixer.Pause(true);
  EXPECT_EQ(Mix(mixer, Silence(5)), Silence(5));
  EXPECT_TRUE(mixer.Playing(0));
  mixer.Pause(false);
  EXPECT_EQ(Mix(mixer, Silence(3)), (Samples{2, 3, 0}));
  EXPECT_FALSE(mixer.Playing(0));
}

TEST(VoiceMixerTest, MasterGainScalesWhatIsHeardNotHowVoicesAdvance) {
  VoiceMixer mixer(1);
  mixer.Reserve(2);
  mixer.Start(0, Sound({1000, -1000, 30000, -3}), false);
  mixer.Start(1, Sound({100, 100, 100, 100, 100, 100}), false);
  mixer.SetVolume(1, 64);
  mixer.SetMasterGain(128);
  // Each voice at its own volume first, then halved, truncating toward zero.
  EXPECT_EQ(Mix(mixer, Silence(2)), (Samples{500 + 25, -500 + 25}));
  mixer.SetMasterGain(0);
  EXPECT_EQ(Mix(mixer, Silence(2)), Silence(2));
  EXPECT_FALSE(mixer.Playing(0));
  EXPECT_TRUE(mixer.Playing(1));
  // Silent or not, the voices went on: the next samples are their fifth and sixth.
  mixer.SetMasterGain(MasterVolume::FullGain);
  EXPECT_EQ(Mix(mixer, Silence(3)), (Samples{50, 50, 0}));
  EXPECT_FALSE(mixer.Playing(1));
}

TEST(MasterVolumeTest, TenStepsOfThreeDecibelsAndAMuteSwitch) {
  MasterVolume volume;
  EXPECT_EQ(volume.level(), 10);
  EXPECT_EQ(volume.Gain(), MasterVolume::FullGain);
  volume.Louder();
  EXPECT_EQ(volume.level(), 10);
  std::vector<int> gains;
  for (int i = 0; i < 12; ++i) {
    volume.Quieter();
    gains.push_back(volume.Gain());
  }
  EXPECT_EQ(volume.level(), 1);
  // 256 * 10^(-3k/20) for k = 1 .. 9, then the bottom step holds.
  EXPECT_EQ(gains, (std::vector<int>{181, 128, 91, 64, 46, 32, 23, 16, 11, 11, 11, 11}));
  volume.ToggleMute();
  EXPECT_TRUE(volume.muted());
  EXPECT_EQ(volume.Gain(), 0);
  // The level is kept through the mute and can change under it.
  volume.Louder();
  EXPECT_EQ(volume.Gain(), 0);
  volume.ToggleMute();
  EXPECT_EQ(volume.level(), 2);
  EXPECT_EQ(volume.Gain(), 16);
  EXPECT_EQ(MasterVolume(0).level(), 1);
  EXPECT_EQ(MasterVolume(99).level(), 10);
}

}  // namespace
}  // namespace ostravik::testing
