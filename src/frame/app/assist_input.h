// The player's helps on the input side. They stand between the devices and
// everything that reads or records the input, so the game runs its frames by
// its own rules and a recording replays the same with no help at all.
#pragma once

#include <cstdint>

#include "frame/app/input_source.h"
#include "frame/loop/game_state.h"
#include "platform/kit.h"
#include "platform/kit_options.h"

namespace ostravik {

// Frames a button held for mashing is down, then up, again and again: ten
// presses a second of game time, a practised player's pace.
constexpr int64_t MashDownFrames = 3;
constexpr int64_t MashUpFrames = 3;

// The buttons that the scene the game is in wants pressed over and over:
// button 1 in the running stages, buttons 1 to 4 while the event stage asks
// for praise; none elsewhere.
PadBits MashedButtons(const GameState& game);

// Hold to mash turns a held button that the scene wants mashed into presses
// at MashDown/UpFrames, starting with a press; one press for two makes
// either stick button (11 or 12) both. `assists` is read every frame, so a
// change on the pause screen takes effect at the next one; its speed is none
// of this source's business.
class AssistInput final : public InputSource {
 public:
  AssistInput(InputSource& inner, const GameState& game, const Assists& assists)
      : inner_(inner), game_(game), assists_(assists) {}

  FrameInput Next() override;
  bool Ended() const override { return inner_.Ended(); }

 private:
  PadBits Mash(PadBits pad);

  InputSource& inner_;
  const GameState& game_;
  const Assists& assists_;
  int64_t held_for_[4] = {};  // frames buttons 1 to 4 have been held in the inner input
};

}  // namespace ostravik
