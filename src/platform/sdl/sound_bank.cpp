/*
 * Decodes sound files and plays them by handle, each handle having a block of kVoicesPerSound
 * consecutive voices in the output. Load reads and decodes on the calling thread, keeps one clip
 * per path in clips_ and appends an entry to sounds_. A handle is that entry's position plus one,
 * so entries must not be removed or reordered. The other calls go through FirstVoice, which turns
 * a handle into its first voice and screens out invalid ones.
 */
#include "platform/sdl/sound_bank.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/sdl/read_file.h"
#include "platform/sdl/report.h"
#include "platform/sdl/sound_header.h"
#include "platform/sdl/volume.h"

namespace ostravik {
namespace {

constexpr SoundHandle kFirstHandle = 1;
// An ID3v2.3 tag holding 32 bytes of padding and nothing else (libmpg123
// complains about a tag of length 0).
constexpr size_t EmptyTagPadding = 32;
constexpr uint8_t EmptyTagHeader[] = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, EmptyTagPadding};

// The length in 1/60 s, rounded up; 0 when no device is open. The chunk is already in the device's
// format, so the device's rate gives its duration. At 44100 Hz, 16-bit stereo, a second is 176400
// bytes: 2940 bytes make 1 frame, 2941 make 2.
int LengthInFrames(const Mix_Chunk& chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
  const int64_t bytes_per_second =
      int64_t{frequency} * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  return static_cast<int>((int64_t{chunk.alen} * 60 + bytes_per_second - 1) / bytes_per_second);
}

// Null, with `problem` set, when the file cannot be read or decoded.
Mix_Chunk* Decode(const std::string& path, std::string& problem) {
  const auto bytes = ReadWholeFile(path, problem);
  if (!bytes) return nullptr;
  if (bytes->size() > static_cast<size_t>(INT32_MAX)) {
    problem = "file too large";
    return nullptr;
  }
  const std::optional<size_t> audio = AudioStart(*bytes);
  if (!audio) {
    problem = "corrupt ID3 tag (longer than the file)";
    return nullptr;
  }
  // The tag is swapped for an empty one: the mixer's tag reader overruns its
  // buffers on broken tags, but an MP3 without any tag may go unrecognised.
  std::vector<uint8_t> sound;
  // A 1000-byte file with a 300-byte tag becomes 42 bytes of empty tag and 700 of audio. An
  // untagged file is passed on as it is.
  if (*audio > 0) {
    sound.assign(std::begin(EmptyTagHeader), std::end(EmptyTagHeader));
    sound.resize(sound.size() + EmptyTagPadding, 0);
  }
  sound.insert(sound.end(), bytes->begin() + static_cast<std::ptrdiff_t>(*audio), bytes->end());
  // Closed here rather than by the mixer, which forgets to on files too
  // short to hold a header.
  SDL_RWops* stream = SDL_RWFromConstMem(sound.data(), static_cast<int>(sound.size()));
  Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0);
  SDL_RWclose(stream);
  if (!chunk) problem = std::string("cannot decode sound (") + Mix_GetError() + ")";
  // The chunk has its own decoded samples, so `sound` can go; the caller must free the chunk.
  return chunk;
}

}  // namespace

SoundBank::SoundBank(std::unique_ptr<VoiceOutput> output, bool decoding)
    : output_(std::move(output)), decoding_(decoding) {}

SoundBank::~SoundBank() {
  for (int voice = 0; voice < static_cast<int>(sounds_.size()) * kVoicesPerSound; ++voice) {
    output_->Halt(voice);
  }
  // Freed only after the halts above, as a voice still playing could be reading its chunk.
  for (auto& [path, clip] : clips_) Mix_FreeChunk(clip->chunk);
}

SoundHandle SoundBank::Load(const std::string& path) {
  // A path that failed once is neither read nor reported again, even if the file has since
  // changed.
  if (!decoding_ || failed_.contains(path)) return -1;
  auto found = clips_.find(path);
  if (found == clips_.end()) {
    std::string problem;
    Mix_Chunk* chunk = Decode(path, problem);
    if (!chunk) {
      ReportProblem(path, problem);
      failed_.insert(path);
      return -1;
    }
    found = clips_.emplace(path, std::make_unique<SoundClip>(SoundClip{chunk, LengthInFrames(*chunk)}))
                .first;
  }
  // Loading a path again shares its clip but makes a new handle with its own voices. The pointer
  // is not an owning one: the clip must stay in clips_ while the handle exists.
  sounds_.push_back({found->second.get()});
  output_->Reserve(static_cast<int>(sounds_.size()) * kVoicesPerSound);
  return kFirstHandle + static_cast<SoundHandle>(sounds_.size()) - 1;
}

int SoundBank::FirstVoice(SoundHandle handle) const {
  if (handle < kFirstHandle || static_cast<size_t>(handle - kFirstHandle) >= sounds_.size()) {
    return -1;
  }
  // With three voices per sound, handle 1 has voices 0 to 2 and handle 2 has 3 to 5.
  return (handle - kFirstHandle) * kVoicesPerSound;
}

void SoundBank::Start(SoundHandle handle, bool loop) {
  const int first = FirstVoice(handle);
  if (first < 0) return;
  Sound& sound = sounds_[static_cast<size_t>(handle - kFirstHandle)];
  // Taking the voices in turn lets a sound overlap itself; once all have been used, a start takes
  // over the one started longest ago.
  output_->Start(first + sound.next_voice, *sound.clip, loop);
  sound.next_voice = (sound.next_voice + 1) % kVoicesPerSound;
}

void SoundBank::Halt(SoundHandle handle) {
  const int first = FirstVoice(handle);
  if (first < 0) return;
  for (int k = 0; k < kVoicesPerSound; ++k) output_->Halt(first + k);
}

int SoundBank::IsPlaying(SoundHandle handle) const {
  const int first = FirstVoice(handle);
  if (first < 0) return -1;
  for (int k = 0; k < kVoicesPerSound; ++k) {
    if (output_->Playing(first + k)) return 1;
  }
  return 0;
}

void SoundBank::SetVolume(SoundHandle handle, int volume) {
  const int first = FirstVoice(handle);
  if (first < 0) return;
  // Idle voices are set too, since the next Start may use any of them.
  for (int k = 0; k < kVoicesPerSound; ++k) output_->SetVolume(first + k, MixerVolume(volume));
}

}  // namespace ostravik
