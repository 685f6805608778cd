// The game's sounds by handle. A file is decoded once and shared by its
// handles; each handle has three voices, started in turn.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/sdl/sound_output.h"

namespace ostravik {

constexpr int kVoicesPerSound = 3;

class SoundBank {
 public:
  // `decoding` is false when no mixer is open: every load then fails quietly.
  SoundBank(std::unique_ptr<VoiceOutput> output, bool decoding);
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;
  ~SoundBank();

  // -1 and one line on stderr when the file cannot be used.
  SoundHandle Load(const std::string& path);
  void Start(SoundHandle handle, bool loop);
  void Halt(SoundHandle handle);
  int IsPlaying(SoundHandle handle) const;  // 1, 0, or -1 for an invalid handle
  void SetVolume(SoundHandle handle, int volume);

  VoiceOutput& output() { return *output_; }
  // The first voice of a handle (-1 if invalid); the others follow it.
  int FirstVoice(SoundHandle handle) const;

 private:
  struct Sound {
    const SoundClip* clip;
    int next_voice = 0;
  };
  std::unique_ptr<VoiceOutput> output_;
  bool decoding_;
  std::map<std::string, std::unique_ptr<SoundClip>> clips_;
  // Files that could not be used: said once, never read again.
  std::set<std::string> failed_;
  std::vector<Sound> sounds_;
};

}  // namespace ostravik
