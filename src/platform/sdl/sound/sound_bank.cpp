#include "platform/sdl/sound/sound_bank.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/files/read_file.h"
#include "platform/sdl/sound/sound_header.h"
#include "platform/sdl/sound/sound_samples.h"
#include "platform/sdl/sound/volume.h"

namespace ostravik {
namespace {

constexpr SoundHandle FirstHandle = 1;
// An ID3v2.3 tag holding 32 bytes of padding and nothing else (libmpg123
// complains about a tag of length 0).
constexpr size_t EmptyTagPadding = 32;
constexpr uint8_t EmptyTagHeader[] = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, EmptyTagPadding};

int LengthInFrames(const Mix_Chunk& chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
  const int64_t bytes_per_second = int64_t{frequency} * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  return static_cast<int>((int64_t{chunk.alen} * 60 + bytes_per_second - 1) / bytes_per_second);
}

// What the mixer is given: the file's audio, its tag swapped for an empty
// one (the mixer's tag reader overruns its buffers on broken tags, but an
// MP3 without any tag may go unrecognised). Nothing, with `problem` set, when
// the file cannot be read or its tag is broken.
std::optional<std::vector<uint8_t>> ReadSound(const std::string& path, std::string& problem) {
  auto bytes = ReadWholeFile(path, problem);
  if (!bytes) return std::nullopt;
  if (bytes->size() > static_cast<size_t>(INT32_MAX)) {
    problem = "file too large";
    return std::nullopt;
  }
  const std::optional<size_t> audio = AudioStart(*bytes);
  if (!audio) {
    problem = "corrupt ID3 tag (longer than the file)";
    return std::nullopt;
  }
  if (*audio == 0) return bytes;
  std::vector<uint8_t> sound(std::begin(EmptyTagHeader), std::end(EmptyTagHeader));
  sound.resize(sound.size() + EmptyTagPadding, 0);
  sound.insert(sound.end(), bytes->begin() + static_cast<std::ptrdiff_t>(*audio), bytes->end());
  return sound;
}

}  // namespace

struct SoundBank::Decoded {
  // Runs on the worker. The length is all a virtual output needs, so
  // without `keep_samples` the samples are let go at once; with it they are
  // copied into the kit's own, leaner form and the mixer's chunk freed at
  // once, so that it never adds to the peak beyond this one sound.
  void Decode(const std::vector<uint8_t>& sound, bool keep_samples) {
    // Closed here rather than by the mixer, which forgets to on files too
    // short to hold a header.
    SDL_RWops* stream = SDL_RWFromConstMem(sound.data(), static_cast<int>(sound.size()));
    Mix_Chunk* decoded = Mix_LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
    if (!decoded) {
      problem = std::string("cannot decode sound (") + Mix_GetError() + ")";
      return;
    }
    frames = LengthInFrames(*decoded);
    ok = true;
    int channels = 0;
    if (keep_samples && Mix_QuerySpec(nullptr, nullptr, &channels) && channels > 0) {
      samples = KeepSamples(decoded->abuf, decoded->alen, channels);
    }
    Mix_FreeChunk(decoded);
  }

  std::shared_ptr<const SoundSamples> samples;
  int frames = 0;
  bool ok = false;
  std::string problem;  // empty when ok, or when the job was dropped
};

SoundBank::SoundBank(std::unique_ptr<VoiceOutput> output, bool decoding,
                     std::shared_ptr<DecodeWorker> worker)
    : output_(std::move(output)), decoding_(decoding), assets_(std::move(worker)) {}

SoundBank::~SoundBank() {
  for (int voice = 0; voice < static_cast<int>(sounds_.size()) * VoicesPerSound; ++voice) {
    output_->Halt(voice);
  }
}

SoundHandle SoundBank::Load(const std::string& path) {
  if (!decoding_ || assets_.Failed(path)) return -1;
  auto found = files_.find(path);
  if (found == files_.end()) {
    std::string problem;
    auto sound = ReadSound(path, problem);
    if (!sound) {
      assets_.Fail(path, problem);
      return -1;
    }
    auto file = std::make_unique<File>();
    file->path = path;
    file->decoded = std::make_shared<Decoded>();
    assets_.Start(*file, [decoded = file->decoded, sound = std::move(*sound),
                          keep = output_->PlaysSamples()] { decoded->Decode(sound, keep); });
    found = files_.emplace(path, std::move(file)).first;
  }
  sounds_.push_back({found->second.get()});
  output_->Reserve(static_cast<int>(sounds_.size()) * VoicesPerSound);
  return FirstHandle + static_cast<SoundHandle>(sounds_.size()) - 1;
}

std::string SoundBank::File::TakeDecoded() {
  usable = decoded->ok;
  clip = SoundClip{decoded->samples, decoded->frames};
  return decoded->ok ? std::string() : decoded->problem;
}

void SoundBank::Poll() { assets_.Poll(); }

int SoundBank::FirstVoice(SoundHandle handle) const {
  if (handle < FirstHandle || static_cast<size_t>(handle - FirstHandle) >= sounds_.size()) {
    return -1;
  }
  return (handle - FirstHandle) * VoicesPerSound;
}

// Halting or setting the volume of voices never started changes nothing that
// can be heard or asked, so only starting and asking wait for the decoding.
int SoundBank::PlayableFirstVoice(SoundHandle handle) {
  const int first = FirstVoice(handle);
  if (first < 0) return -1;
  File& file = *sounds_[static_cast<size_t>(handle - FirstHandle)].file;
  assets_.Settle(file);
  return file.usable ? first : -1;
}

void SoundBank::Start(SoundHandle handle, bool loop) {
  const int first = PlayableFirstVoice(handle);
  if (first < 0) return;
  Sound& sound = sounds_[static_cast<size_t>(handle - FirstHandle)];
  output_->Start(first + sound.next_voice, sound.file->clip, loop);
  sound.next_voice = (sound.next_voice + 1) % VoicesPerSound;
}

void SoundBank::Halt(SoundHandle handle) {
  const int first = FirstVoice(handle);
  if (first < 0) return;
  for (int k = 0; k < VoicesPerSound; ++k) output_->Halt(first + k);
}

void SoundBank::HaltAll() {
  for (size_t index = 0; index < sounds_.size(); ++index) {
    Halt(FirstHandle + static_cast<SoundHandle>(index));
  }
}

int SoundBank::IsPlaying(SoundHandle handle) {
  const int first = PlayableFirstVoice(handle);
  if (first < 0) return -1;
  for (int k = 0; k < VoicesPerSound; ++k) {
    if (output_->Playing(first + k)) return 1;
  }
  return 0;
}

void SoundBank::SetVolume(SoundHandle handle, int volume) {
  const int first = FirstVoice(handle);
  if (first < 0) return;
  for (int k = 0; k < VoicesPerSound; ++k) output_->SetVolume(first + k, MixerVolume(volume));
}

}  // namespace ostravik
