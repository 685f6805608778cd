#include "platform/sdl/sound/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/sdl/report.h"
#include "platform/sdl/sound/quiet_sound_library.h"

namespace ostravik {
namespace {

// The driver that opens with no sound card: SDL's dummy, which plays into
// nothing on a thread of its own. A page without threads cannot run it, but
// its own output opens anywhere; a headless run keeps virtual time and never
// plays on it.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr const char* DummyAudioDriver = "emscripten";
#else
constexpr const char* DummyAudioDriver = "dummy";
#endif

bool OpenMixer(bool dummy_driver) {
  // Overriding, or an SDL_AUDIODRIVER in the environment would win.
  if (dummy_driver) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, DummyAudioDriver, SDL_HINT_OVERRIDE);
  }
  bool open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (open && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
  }
  if (dummy_driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return open;
}

}  // namespace

void AudioDevice::Open(bool silent) {
  Mix_Init(MIX_INIT_MP3);
  started_ = true;
  {
    const QuietSoundLibrary quiet;
    open_ = OpenMixer(silent);
  }
  if (!open_ && !silent) {
    const std::string why = SDL_GetError();
    open_ = OpenMixer(true);
    if (open_) ReportProblem("sound", "no audio device (" + why + "); the game runs silent");
  }
  if (!open_) {
    ReportProblem("sound",
                  std::string("cannot start (") + SDL_GetError() + "); the game runs silent");
  }
}

void AudioDevice::Close() {
  if (open_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
  }
  if (started_) Mix_Quit();
  started_ = false;
}

std::unique_ptr<VoiceOutput> AudioDevice::MakeOutput(bool headless) const {
  if (headless || !open_) return std::make_unique<VirtualOutput>();
  return std::make_unique<MixerOutput>();
}

}  // namespace ostravik
