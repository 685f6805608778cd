#include "replays/recipes.h"

namespace ostravik {

namespace {

constexpr PadBits WrongSwimButton = PadButton(1);  // never a command of the swimming stage
constexpr PadBits PushFirst = PadButton(11);
constexpr PadBits PushBoth = PadButton(11) | PadButton(12);
// The push's first step sees task_frames 1 and opens the window; the window
// lets ten steps pass, so at the eleventh the second button is late.
constexpr int32_t PushLateStep = 11;

bool TakingSwimCommands(const SwimStage& swim) {
  return !swim.goal_reached && swim.correct_timer == 0 && swim.miss_timer == 0;
}

// The first run is left alone until the countdown runs out; the game over
// leads back to the title, and the player then plays a whole new pass.
class TimeOutThenSecondPass final : public Director {
 public:
  TimeOutThenSecondPass() {
    Expect("the first run times out into the game over");
    Expect("the second pass reaches the ending");
  }
  bool Done() const override { return returns_to_title() == 2; }

 private:
  void Watch(const GameState& game) override {
    const Scene scene = game.frame.scene;
    if (scene == Scene::SceneGameOver && last_ == Scene::SceneRun1) {
      Saw("the first run times out into the game over");
    }
    if (scene == Scene::SceneEnding && returns_to_title() == 1) {
      Saw("the second pass reaches the ending");
    }
    last_ = scene;
  }
  FrameInput Decide(const GameState& game) override {
    if (returns_to_title() == 0 && game.frame.scene == Scene::SceneRun1) return {};
    return player.Decide(game);
  }

  Scene last_ = Scene::SceneTitle;
};

// A wrong button and a sequence left to time out in the swimming stage, then
// the battle as the player fights it, until the second run begins.
class SwimAndBattle final : public Director {
 public:
  SwimAndBattle() {
    Expect("a wrong button misses a sequence");
    Expect("a sequence times out");
    Expect("the hero is struck");
    Expect("the hero falls from a platform");
    Expect("the hero attacks facing right");
    Expect("the hero attacks facing left");
    Expect("the hero awakens");
    Expect("the boss is beaten");
  }
  bool Done() const override { return reached_second_run_; }

 private:
  void Watch(const GameState& game) override {
    const Scene scene = game.frame.scene;
    if (scene == Scene::SceneSwim) WatchSwim(game.swim_stage);
    if (scene == Scene::SceneBattle) WatchBattle(game.battle);
    if (scene == Scene::SceneRun2) reached_second_run_ = true;
  }

  void WatchSwim(const SwimStage& swim) {
    if (swim.miss_timer > 0 && !missing_) {
      Saw(misses_ == 0 ? "a wrong button misses a sequence" : "a sequence times out");
      ++misses_;
    }
    missing_ = swim.miss_timer > 0;
  }

  void WatchBattle(const Battle& battle) {
    const BattleHero& hero = battle.battle_hero;
    if (hero.stunned) Saw("the hero is struck");
    if (hero.pose == BattleHero::Attack) {
      Saw(hero.facing_right == 1 ? "the hero attacks facing right"
                                 : "the hero attacks facing left");
    }
    if (hero.on_ground) {
      // A platform row is 32 high: landing a row or more below where he
      // last stood is a fall from a platform.
      if (stood_ && hero.y >= stood_y_ + 32.0f) Saw("the hero falls from a platform");
      stood_ = true;
      stood_y_ = hero.y;
    }
    if (hero.awakening >= 24) Saw("the hero awakens");
    if (battle.battle_finish >= 2) Saw("the boss is beaten");
  }

  FrameInput Decide(const GameState& game) override {
    if (game.frame.scene != Scene::SceneSwim || misses_ >= 2) return player.Decide(game);
    const SwimStage& swim = game.swim_stage;
    FrameInput input;
    // One press of a wrong button, then nothing until the next sequence runs out.
    if (misses_ == 0 && TakingSwimCommands(swim) && !pressed_wrong_) {
      input.pad = WrongSwimButton;
      pressed_wrong_ = true;
    }
    return input;
  }

  int misses_ = 0;
  bool missing_ = false;
  bool pressed_wrong_ = false;
  bool stood_ = false;
  float stood_y_ = 0;
  bool reached_second_run_ = false;
};

// The hero walks to the right edge of the battle on the bottom row and stands
// there while the bandits strike him. A strike sets his speed after the edge
// rule has run, so every strike there would push him further out; the edge
// holds him at 627 instead. Once the strikes held back there add up to more
// than would have carried him past x 640, off the end of the ground map where
// he would fall for ever, the player fights the battle to its end.
class StruckAtTheRightEdge final : public Director {
 public:
  StruckAtTheRightEdge() {
    Expect("the hero stands at the right edge on the bottom row");
    Expect("strikes at the right edge would have carried the hero past x 640");
    Expect("the boss is beaten");
  }
  bool Done() const override { return reached_second_run_; }

 private:
  static constexpr float Rightmost = 627.0f;
  static constexpr float GroundMapEnd = 640.0f;
  static constexpr float BottomRowTop = 400.0f;  // a body this low has its feet on row 14

  void Watch(const GameState& game) override {
    const Scene scene = game.frame.scene;
    if (scene == Scene::SceneRun2) reached_second_run_ = true;
    if (scene != Scene::SceneBattle) return;
    const Battle& battle = game.battle;
    const BattleHero& hero = battle.battle_hero;
    if (hero.on_ground && hero.x >= Battle::RightEdge && hero.y >= BottomRowTop) {
      Saw("the hero stands at the right edge on the bottom row");
    }
    // A frame that ran the hero's physics and stopped him at the edge short
    // of where his speed would have carried him.
    const bool moved = battle.fight_frames == fight_frames_ + 1;
    const float unstopped = x_ + vx_;
    if (moved && hero.x == Rightmost && unstopped > Rightmost) held_back_ += unstopped - Rightmost;
    if (pinned_ && Rightmost + held_back_ >= GroundMapEnd) {
      Saw("strikes at the right edge would have carried the hero past x 640");
      pinned_ = false;
    }
    if (battle.battle_finish >= 2) Saw("the boss is beaten");
    fight_frames_ = battle.fight_frames;
    x_ = hero.x;
    vx_ = hero.vx;
  }

  FrameInput Decide(const GameState& game) override {
    if (game.frame.scene != Scene::SceneBattle || !pinned_) return player.Decide(game);
    const Battle& battle = game.battle;
    const BattleHero& hero = battle.battle_hero;
    FrameInput input;
    if (battle.battle_started == 0) {
      input.pad = Battle::PadAttack;
    } else if (!hero.stunned && hero.x < Battle::RightEdge) {
      input.pad = PadRight;
    }
    return input;
  }

  bool pinned_ = true;
  float held_back_ = 0;
  int32_t fight_frames_ = 0;
  float x_ = 0;
  float vx_ = 0;
  bool reached_second_run_ = false;
};

// Every task of the event stage fails once before the player does it: the
// stroke and the praise run out of time, the second push button comes too
// late, and the push runs out of time. Then the last run, the ending and the
// title.
class EventFailuresAndEnding final : public Director {
 public:
  EventFailuresAndEnding() {
    Expect("the stroke times out");
    Expect("the praise times out");
    Expect("the push comes too late");
    Expect("the push times out");
    Expect("the last run begins");
    Expect("the ending shows");
  }
  bool Done() const override { return returns_to_title() == 1; }

 private:
  enum Failure { StrokeTimeOut, PraiseTimeOut, PushTooLate, PushTimeOut, NoneLeft };

  void Watch(const GameState& game) override {
    const Scene scene = game.frame.scene;
    if (scene == Scene::SceneRun3) Saw("the last run begins");
    if (scene == Scene::SceneEnding) Saw("the ending shows");
    if (scene != Scene::SceneEvent) return;
    const EventStage& event = game.event_stage;
    const bool restarted = event.task == last_task_ && event.task_frames < last_task_frames_;
    if (failure_ == StrokeTimeOut && event.task == TaskStroke && restarted) {
      Next("the stroke times out");
    } else if (failure_ == PraiseTimeOut && last_task_ == TaskPraise && event.task == TaskStroke) {
      Next("the praise times out");
    } else if (failure_ == PushTooLate && last_task_ == TaskPush && event.task == TaskStroke) {
      Next("the push comes too late");
    } else if (failure_ == PushTimeOut && last_task_ == TaskPush && event.task == TaskPraise) {
      Next("the push times out");
    }
    last_task_ = event.task;
    last_task_frames_ = event.task_frames;
  }

  void Next(const std::string& moment) {
    Saw(moment);
    failure_ = static_cast<Failure>(failure_ + 1);
  }

  FrameInput Decide(const GameState& game) override {
    if (game.frame.scene != Scene::SceneEvent) return player.Decide(game);
    const EventStage& event = game.event_stage;
    const bool failing = (failure_ == StrokeTimeOut && event.task == TaskStroke) ||
                         (failure_ == PraiseTimeOut && event.task == TaskPraise) ||
                         (failure_ == PushTimeOut && event.task == TaskPush);
    if (failing) return {};
    if (failure_ == PushTooLate && event.task == TaskPush) {
      FrameInput input;
      input.pad = event.task_frames < PushLateStep ? PushFirst : PushBoth;
      return input;
    }
    return player.Decide(game);
  }

  Failure failure_ = StrokeTimeOut;
  EventTask last_task_ = TaskStroke;
  int32_t last_task_frames_ = 0;
};

}  // namespace

FrameInput Director::Next(const GameState& game) {
  const Scene scene = game.frame.scene;
  if (scene != Scene::SceneTitle) left_title_ = true;
  if (scene == Scene::SceneTitle && left_title_) {
    left_title_ = false;
    ++returns_;
  }
  Watch(game);
  return Decide(game);
}

std::vector<std::string> Director::Missing() const {
  std::vector<std::string> missing;
  for (const Goal& goal : goals_) {
    if (!goal.seen) missing.push_back(goal.moment);
  }
  return missing;
}

void Director::Saw(const std::string& moment) {
  for (Goal& goal : goals_) {
    if (goal.moment == moment) goal.seen = true;
  }
}

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {"time_out_then_second_pass", 1, [] { return std::make_unique<TimeOutThenSecondPass>(); }},
      {"swim_and_battle", 2, [] { return std::make_unique<SwimAndBattle>(); }},
      {"event_failures_and_ending", 3, [] { return std::make_unique<EventFailuresAndEnding>(); }},
      {"struck_at_the_right_edge", 4, [] { return std::make_unique<StruckAtTheRightEdge>(); }},
  };
  return recipes;
}

}  // namespace ostravik
