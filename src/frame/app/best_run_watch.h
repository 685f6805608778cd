// Watching the kept best run from the title. The watch button in a title
// frame stops the player's part of the play; the kept run then plays as a
// part of its own, as `--replay best` plays it: under its own seed, from a
// new play-through, its check points verified. It ends when the game comes
// back to the title by itself or when the player presses and lets go of any
// button or key; the title then comes back under the player's seed, with the
// player's devices.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <vector>

#include "frame/app/best_run_overlay.h"
#include "frame/app/frame_observer.h"
#include "frame/app/play_game.h"
#include "frame/loop/frame_loop.h"
#include "platform/kit.h"

namespace ostravik {

class BestRunWatch final : public FrameObserver {
 public:
  // `players_seed` is the one the kit was started with.
  BestRunWatch(Kit& kit, FrameLoop& loop, std::filesystem::path file, uint32_t players_seed,
               BestRunOverlay& overlay, std::ostream& errors);

  // Hears the player's frames.
  Verdict AfterFrame(const FrameReport& frame) override;
  // Whether the player's part stopped for the watch; asking clears it.
  bool TakeRequest();
  // Plays the kept run as a part of `play`, then puts the title back; false
  // when the play ended meanwhile. A kept run that cannot be read, or that
  // plays differently from when it was kept, costs one line.
  bool Watch(PlayInParts& play);

 private:
  Kit& kit_;
  FrameLoop& loop_;
  std::filesystem::path file_;
  uint32_t players_seed_;
  BestRunOverlay& overlay_;
  std::ostream& errors_;
  PadBits last_pad_ = 0;
  bool requested_ = false;
};

// PlayGame, with the kept run watched whenever the player asks for it on the
// title; `watch` is one of the observers.
int PlayGameWatchingBestRun(Kit& kit, FrameLoop& loop, InputSource& input,
                            const std::vector<FrameObserver*>& observers, BestRunWatch& watch,
                            const PlayOptions& options, std::ostream& errors);

}  // namespace ostravik
