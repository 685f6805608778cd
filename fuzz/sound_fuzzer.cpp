// Any bytes as a sound file: loaded through the mixer's decoders (MP3 among
// them) and then played, halted and turned down on the virtual voices.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/sdl/sound/sound_bank.h"
#include "platform/sdl/sound/sound_output.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The mixer decodes only once it is open; the dummy driver needs no device.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_AUDIO) != 0) std::abort();
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ostravik;
  const std::string path = ScratchFile(data, size, ".snd");
  // One worker for every input: a thread per input would make the run crawl.
  static const auto worker = std::make_shared<DecodeWorker>();
  SoundBank bank(std::make_unique<VirtualOutput>(), true, worker);
  const SoundHandle sound = bank.Load(path);
  if (sound == -1) return 0;
  // A body that does not decode is named on first use; its handles then act as -1.
  if (bank.IsPlaying(sound) == -1) return 0;
  if (bank.Load(path) != sound + 1) std::abort();  // a second handle on the same decoding
  bank.Start(sound, false);
  bank.Start(sound, true);
  if (bank.IsPlaying(sound) != 1) std::abort();
  bank.SetVolume(sound, size % 256);
  bank.Halt(sound);
  if (bank.IsPlaying(sound) != 0) std::abort();
  return 0;
}
