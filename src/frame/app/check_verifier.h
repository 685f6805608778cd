// Compares a replay's check points with the game as it plays: the play ends
// at the first that differs, with one line naming its frame.
#pragma once

#include <ostream>
#include <span>

#include "frame/app/frame_observer.h"
#include "frame/app/input_file.h"

namespace ostravik {

class CheckVerifier final : public FrameObserver {
 public:
  // The checks count frames from the play's first.
  CheckVerifier(std::span<const InputCheck> checks, std::ostream& errors)
      : checks_(checks), errors_(errors) {}

  Verdict AfterFrame(const FrameReport& frame) override;

 private:
  std::span<const InputCheck> checks_;  // those still to come
  std::ostream& errors_;
};

}  // namespace ostravik
