#include "frame/app/assist_input.h"

#include "frame/loop/scene_chain.h"

namespace ostravik {

namespace {

constexpr PadBits StickButtons = PadButton(11) | PadButton(12);
constexpr PadBits PraiseButtons = PadButton(1) | PadButton(2) | PadButton(3) | PadButton(4);

}  // namespace

PadBits MashedButtons(const GameState& game) {
  switch (RowOf(game.frame.scene).steps) {
    case Steps::RunStage:
      return PadButton(1);
    case Steps::EventStage: {
      const EventStage& event = game.event_stage;
      const bool praising = event.task == TaskPraise && !event.task_done[TaskPraise];
      return praising ? PraiseButtons : 0;
    }
    default:
      return 0;
  }
}

FrameInput AssistInput::Next() {
  FrameInput input = inner_.Next();
  const PadBits held = input.pad;
  if (assists_.hold_to_mash) input.pad = Mash(input.pad);
  // Counted with the help off too: turned on mid-hold, it goes on in the
  // round the hold is in.
  for (int i = 0; i < 4; ++i) held_for_[i] = (held & PadButton(i + 1)) ? held_for_[i] + 1 : 0;
  if (assists_.one_press_for_two && (input.pad & StickButtons) != 0) input.pad |= StickButtons;
  return input;
}

// A button the scene wants mashed is down for the first MashDownFrames of
// each round it is held, and up for the rest of it.
PadBits AssistInput::Mash(PadBits pad) {
  const PadBits mashed = MashedButtons(game_);
  for (int i = 0; i < 4; ++i) {
    const PadBits button = PadButton(i + 1);
    if ((mashed & button) == 0 || (pad & button) == 0) continue;
    if (held_for_[i] % (MashDownFrames + MashUpFrames) >= MashDownFrames) pad &= ~button;
  }
  return pad;
}

}  // namespace ostravik
