// The kit's voice mixer on its own, mixing into plain buffers: no audio
// device, and SDL's own mixing as the measure of what must be heard.
#include "platform/sdl/voice_mixer.h"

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

const Samples kAwkward = {32767, -32768, -1, 1, -3, 3, 12345, -12345, -127, 0, 255, -255};

TEST(VoiceMixerTest, OneChannelIsSpreadToEveryDeviceChannel) {
  for (const int channels : {1, 2, 6}) {
    VoiceMixer mixer(channels);
    mixer.Reserve(1);
    mixer.Start(0, Sound(kAwkward), false);
    Samples expected;
    for (const int16_t sample : kAwkward) expected.insert(expected.end(), channels, sample);
    EXPECT_EQ(Mix(mixer, Silence(expected.size())), expected) << channels;
  }
}

TEST(VoiceMixerTest, VolumeAndSaturationAreSdlMixAudioFormats) {
  // Over a stream that already holds sound, so that the sums also saturate.
  Samples stream;
  for (size_t i = 0; i < kAwkward.size() * 2; ++i) {
    stream.push_back(kAwkward[(i * 5 + 3) % kAwkward.size()]);
  }
  Samples mono_spread, stereo;
  for (size_t i = 0; i < kAwkward.size(); ++i) {
    mono_spread.insert(mono_spread.end(), 2, kAwkward[i]);
    stereo.push_back(kAwkward[i]);
    stereo.push_back(kAwkward[kAwkward.size() - 1 - i]);
  }
  for (const int volume : {0, 1, 23, 63, 64, 127, 128}) {
    for (const int sound_channels : {1, 2}) {
      VoiceMixer mixer(2);
      mixer.Reserve(1);
      mixer.Start(0, sound_channels == 1 ? Sound(kAwkward) : Sound(stereo, 2), true);
      mixer.SetVolume(0, volume);
      EXPECT_EQ(Mix(mixer, stream), SdlMix(stream, sound_channels == 1 ? mono_spread : stereo,
                                           volume))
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

}  // namespace
}  // namespace ostravik::testing
