// The sound as the player hears it: what the player's session may change of
// it, never which sounds play.
#pragma once

namespace ostravik {

class HeardSound {
 public:
  virtual ~HeardSound() = default;
  // Holds every voice where it is while the game stands still.
  virtual void Pause(bool paused) = 0;
  // The player's master volume, 0 .. MasterVolume::FullGain.
  virtual void SetMasterGain(int gain) = 0;
};

}  // namespace ostravik
