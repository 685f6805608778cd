#include "frame/app/autoplay/autoplayer.h"

#include <cmath>
#include <numbers>

namespace ostravik {

namespace {

constexpr PadBits Button1 = PadButton(1);
constexpr PadBits Button4 = PadButton(4);
constexpr PadBits PushButtons = PadButton(11) | PadButton(12);

// The input that enters a swimming command (slots 4 to 9): a shoulder button
// or a straight hat direction.
FrameInput SwimCommand(int32_t slot) {
  FrameInput input;
  switch (slot) {
    case 4:
      input.pad = PadButton(5);
      break;
    case 5:
      input.pad = PadButton(6);
      break;
    case 6:
      input.hat = 0;
      break;
    case 7:
      input.hat = 18000;
      break;
    case 8:
      input.hat = 27000;
      break;
    case 9:
      input.hat = 9000;
      break;
    default:
      break;
  }
  return input;
}

}  // namespace

FrameInput Autoplayer::Decide(const GameState& game) {
  const Scene scene = game.frame.scene;
  if (scene == Scene::SceneTitle && last_scene_ != Scene::SceneTitle) pass_ = {};
  last_scene_ = scene;
  FrameInput input;
  switch (RowOf(scene).steps) {
    case Steps::None:  // the title
      input.pad = Button4;
      break;
    case Steps::RunStage:
      input = DecideRun(game.run_stage);
      break;
    case Steps::SwimStage:
      input = DecideSwim(game.swim_stage);
      break;
    case Steps::Battle:
      input = DecideBattle(game.battle);
      break;
    case Steps::EventStage:
      input = DecideEvent(game.event_stage);
      break;
    case Steps::Story:
    case Steps::Ending:
    case Steps::GameOver:
      break;
  }
  ++pass_.frame;
  pass_.previous = input;
  return input;
}

// Button 1 pressed every other frame: each press is a new one.
FrameInput Autoplayer::DecideRun(const RunStage&) {
  FrameInput input;
  if (pass_.previous.pad == 0) input.pad = Button1;
  return input;
}

// One command every other frame, so a repeated button or hat direction is
// released in between and counts again.
FrameInput Autoplayer::DecideSwim(const SwimStage& swim) {
  const bool taking_commands =
      !swim.goal_reached && swim.correct_timer == 0 && swim.miss_timer == 0;
  const bool released = pass_.previous.pad == 0 && pass_.previous.hat == -1;
  if (!taking_commands || !released) return {};
  return SwimCommand(swim.sequence[swim.seq_pos]);
}

// Keeps the attack button held (which also starts the fight), walks after the
// boss and jumps now and then while he stands on a platform above.
FrameInput Autoplayer::DecideBattle(const Battle& battle) {
  FrameInput input;
  input.pad = PadButton(3);
  const Bandit& boss = battle.bandits[0];
  const BattleHero& hero = battle.battle_hero;
  if (!boss.active) return input;
  const float gap = boss.x - hero.x;
  if (gap > 30.0f) input.pad |= PadRight;
  if (gap < -30.0f) input.pad |= PadLeft;
  if (boss.y < hero.y - 60.0f && pass_.frame % 40 == 0) input.pad |= Button4;
  return input;
}

FrameInput Autoplayer::DecideEvent(const EventStage& event) {
  FrameInput input;
  switch (event.task) {
    case TaskStroke: {
      // Circles the stick at full deflection, about eight and a half turns a second.
      const double angle = static_cast<double>(pass_.frame) * 0.9;
      input.stick_x = static_cast<int>(std::lround(std::cos(angle) * 1000.0));
      input.stick_y = static_cast<int>(std::lround(std::sin(angle) * 1000.0));
      break;
    }
    case TaskPraise:
      // Buttons 1 to 4 in turn, one a frame: every frame brings a new press.
      input.pad = PadButton(1 + static_cast<int>(pass_.frame % 4));
      break;
    case TaskPush:
      input.pad = PushButtons;
      break;
    case TaskFinale:
      break;
  }
  return input;
}

}  // namespace ostravik
