// The game's sounds by handle. A file is decoded once and shared by its
// handles; each handle has three voices, started in turn. A load reads the
// file and hands the decoding to the kit's worker thread; the first call that
// needs the sound finishes it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/sdl/files/asset_decodes.h"
#include "platform/sdl/files/decode_worker.h"
#include "platform/sdl/sound/sound_output.h"

namespace ostravik {

constexpr int VoicesPerSound = 3;

class SoundBank {
 public:
  // `decoding` is false when no mixer is open: every load then fails quietly.
  SoundBank(std::unique_ptr<VoiceOutput> output, bool decoding,
            std::shared_ptr<DecodeWorker> worker = std::make_shared<DecodeWorker>());
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;
  ~SoundBank();

  // -1 and one line on stderr when the file cannot be used; a file that
  // turns out not to decode is named when first used, and its handles then
  // act as -1 does.
  SoundHandle Load(const std::string& path);
  void Start(SoundHandle handle, bool loop);
  void Halt(SoundHandle handle);
  void HaltAll();
  int IsPlaying(SoundHandle handle);  // 1, 0, or -1 for an invalid handle
  void SetVolume(SoundHandle handle, int volume);
  // Takes in the sounds the worker has finished; cheap when there are none.
  void Poll();

  VoiceOutput& output() { return *output_; }
  // The first voice of a handle (-1 if invalid); the others follow it.
  int FirstVoice(SoundHandle handle) const;

 private:
  struct Decoded;
  struct File {
    std::string path;
    std::shared_ptr<Decoded> decoded;        // filled by the job; owns the samples
    std::shared_ptr<DecodeWorker::Job> job;  // null once settled
    bool usable = false;
    SoundClip clip;

    std::string TakeDecoded();
  };
  struct Sound {
    File* file;
    int next_voice = 0;
  };

  // FirstVoice, once the decoding is done; -1 also when it failed.
  int PlayableFirstVoice(SoundHandle handle);

  std::unique_ptr<VoiceOutput> output_;
  bool decoding_;
  AssetDecodes<File> assets_;
  std::map<std::string, std::unique_ptr<File>> files_;
  std::vector<Sound> sounds_;
};

}  // namespace ostravik
