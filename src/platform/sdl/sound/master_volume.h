// The player's master volume: ten steps and a mute switch, heard on top of
// the volumes the game sets for its sounds. It changes only what is heard,
// never which sounds play.
#pragma once

namespace ostravik {

class MasterVolume {
 public:
  static constexpr int Steps = 10;
  // The gain of the loudest step: a voice's samples are multiplied by
  // Gain() / FullGain.
  static constexpr int FullGain = 256;

  // `level` is held to 1 .. Steps.
  explicit MasterVolume(int level = Steps, bool muted = false);

  void Louder();
  void Quieter();
  void ToggleMute() { muted_ = !muted_; }

  int level() const { return level_; }
  bool muted() const { return muted_; }
  // 0 when muted; each step below the top is 3 dB quieter than the one above.
  int Gain() const;

 private:
  int level_;
  bool muted_;
};

}  // namespace ostravik
