// The kit's voice mixer on its own, mixing into plain buffers: no audio
// device, and SDL's own mixing as the measure of what must be heard.
#include "platform/sdl/sound/voice_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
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

// Odd values up to the limiter's threshold, which passes a sum as it is.
const Samples Awkward = {
    Limiter::Threshold, -Limiter::Threshold, -1, 1, -3, 3, 12345, -12345, -127, 0, 255, -255};

Samples Halved(const Samples& samples) {
  Samples half;
  for (const int16_t sample : samples) half.push_back(static_cast<int16_t>(sample / 2));
  return half;
}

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

TEST(VoiceMixerTest, VolumeIsSdlMixAudioFormats) {
  // Over a stream that already holds sound, and no sum past the threshold.
  const Samples awkward = Halved(Awkward);
  Samples stream;
  for (size_t i = 0; i < awkward.size() * 2; ++i) {
    stream.push_back(awkward[(i * 5 + 3) % awkward.size()]);
  }
  Samples mono_spread, stereo;
  for (size_t i = 0; i < awkward.size(); ++i) {
    mono_spread.insert(mono_spread.end(), 2, awkward[i]);
    stereo.push_back(awkward[i]);
    stereo.push_back(awkward[awkward.size() - 1 - i]);
  }
  for (const int volume : {0, 1, 23, 63, 64, 127, 128}) {
    for (const int sound_channels : {1, 2}) {
      VoiceMixer mixer(2);
      mixer.Reserve(1);
      mixer.Start(0, sound_channels == 1 ? Sound(awkward) : Sound(stereo, 2), true);
      mixer.SetVolume(0, volume);
      EXPECT_EQ(Mix(mixer, stream),
                SdlMix(stream, sound_channels == 1 ? mono_spread : stereo, volume))
          << "volume " << volume << ", channels " << sound_channels;
    }
  }
}

// Full-scale voices together: the sum is turned down at once, both channels
// alike, never clipped; once it is quiet again the gain comes back to full,
// and how the stream is cut into blocks changes nothing.
TEST(VoiceMixerTest, LoudSumsAreLimitedNotClipped) {
  Samples loud, quiet;
  for (int i = 0; i < 4000; ++i) {
    loud.push_back(static_cast<int16_t>(i % 2 ? 32767 : -32768));
    loud.push_back(static_cast<int16_t>(i % 2 ? -20000 : 20000));
  }
  quiet.assign(2 * 3 * 44100, 1000);
  auto play = [&](VoiceMixer& mixer) {
    mixer.Reserve(4);
    for (int voice = 0; voice < 3; ++voice) mixer.Start(voice, Sound(loud, 2), false);
    mixer.Start(3, Sound(quiet, 2), false);
  };
  VoiceMixer whole(2), in_pieces(2);
  play(whole);
  play(in_pieces);
  const Samples heard = Mix(whole, Silence(quiet.size()));
  Samples pieces;
  for (size_t done = 0; done < quiet.size(); done += 734) {
    const Samples piece = Mix(in_pieces, Silence(std::min<size_t>(734, quiet.size() - done)));
    pieces.insert(pieces.end(), piece.begin(), piece.end());
  }
  EXPECT_EQ(pieces, heard);
  int peak = 0;
  for (const int16_t sample : heard) peak = std::max(peak, std::abs(int{sample}));
  EXPECT_EQ(peak, Limiter::Threshold);
  // Left and right kept their balance: 3 x 32767 + 1000 against 3 x 20000 + 1000.
  const double balance = static_cast<double>(heard[2]) / heard[3];
  EXPECT_NEAR(balance, -(3.0 * 32767 + 1000) / (3.0 * 20000 - 1000), 0.01);
  // Seconds later the quiet voice is heard alone, as it is.
  EXPECT_EQ(Samples(heard.end() - 100, heard.end()), Samples(100, 1000));
}

// The pack's sounds as SDL_mixer decodes them for a 44.1 kHz stereo device.
class PackSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  static std::shared_ptr<const SoundSamples> Load(const char* name) {
    const std::string path = std::string(OSTRAVIK_PACK) + "/sound/" + name;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
    if (chunk == nullptr) return nullptr;
    auto sound = KeepSamples(chunk->abuf, chunk->alen, 2);
    Mix_FreeChunk(chunk);
    return sound;
  }
};

// The battle at its loudest: its music with every one of its sounds on all
// three of its voices at once, all at full volume, as SDL_mixer decodes them.
TEST_F(PackSounds, TheWholeBattleAtOnceNeverReachesFullScale) {
  VoiceMixer mixer(2);
  mixer.Reserve(10);
  int voice = 0;
  size_t longest = 0;
  for (const char* name : {"fight.mp3", "awakening.mp3", "burst3.mp3", "hit01.mp3"}) {
    const auto sound = Load(name);
    ASSERT_NE(sound, nullptr);
    longest = std::max(longest, sound->Frames());
    const bool music = voice == 0;
    for (int k = 0; k < (music ? 1 : 3); ++k) mixer.Start(voice++, sound, music);
  }
  const Samples heard = Mix(mixer, Silence(longest * 2));
  int peak = 0;
  for (const int16_t sample : heard) peak = std::max(peak, std::abs(int{sample}));
  EXPECT_LE(peak, Limiter::Threshold);
  EXPECT_GT(peak, Limiter::Threshold / 2);  // loud still, not silenced
}

// Each tune is made quiet enough that, played alone at full volume, the
// limiter never touches it: what is heard is the tune itself, sample for
// sample, spread to both channels.
TEST_F(PackSounds, EveryTuneAlonePassesTheLimiterUntouched) {
  for (const char* name : {"title.mp3", "run.mp3", "fight.mp3", "awakening.mp3", "event.mp3",
                           "ending.mp3", "gameover.mp3"}) {
    const auto sound = Load(name);
    ASSERT_NE(sound, nullptr);
    VoiceMixer mixer(2);
    mixer.Reserve(1);
    mixer.Start(0, sound, false);
    Samples expected;
    for (size_t f = 0; f < sound->Frames(); ++f) {
      for (int c = 0; c < 2; ++c) {
        expected.push_back(sound->samples[f * static_cast<size_t>(sound->channels) +
                                          static_cast<size_t>(c % sound->channels)]);
      }
    }
    EXPECT_TRUE(Mix(mixer, Silence(expected.size())) == expected) << name;
  }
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
  mixer.Start(0, Sound({1000, -1000, 20000, -3}), false);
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
