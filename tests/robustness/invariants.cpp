/*
 * Checks a whole game state against fixed rules and names the first one that fails.
 * BrokenInvariant passes one Rules object through a check for each part of the state, and that
 * object keeps the first failure as text. The checks only read the state, and a failed rule does
 * not end the pass: later checks still run, but their findings are dropped. Code that indexes a
 * table therefore needs a guard of its own.
 */
#include "robustness/invariants.h"

#include <cmath>
#include <initializer_list>

namespace ostravik {

namespace {

// Collects the first failure; later checks are skipped once one has failed.
class Rules {
 public:
  void Hold(bool holds, const char* rule) {
    // The empty string means that nothing has failed yet, so a rule's text must not be empty.
    if (!holds && broken_.empty()) broken_ = rule;
  }
  void Within(int64_t value, int64_t low, int64_t high, const char* rule) {
    Hold(value >= low && value <= high, rule);
  }
  void Finite(std::initializer_list<float> values, const char* rule) {
    // isfinite turns down infinities as well as NaN, although the rule texts speak only of NaN.
    for (const float value : values) Hold(std::isfinite(value), rule);
  }
  const std::string& broken() const { return broken_; }

 private:
  std::string broken_;
};

void CheckActor(Rules& rules, const Actor& actor) {
  rules.Within(actor.anim_count, 0, MaxAnimations, "actor: anim_count beyond its table");
  rules.Within(actor.anim, 0, MaxAnimations - 1, "actor: anim outside its table");
  // Within only records a failure and does not return from here, so without this exit a bad anim
  // would still index cell_counts below.
  if (actor.anim < 0 || actor.anim >= MaxAnimations) return;
  const int32_t count = actor.cell_counts[actor.anim];
  rules.Within(count, 0, MaxAnimationCells, "actor: cell count beyond its table");
  // An animation with 5 cells allows cells 0 to 4; one without cells allows only 0.
  rules.Within(actor.cell, 0, count > 0 ? count - 1 : 0, "actor: cell outside its animation");
  rules.Finite({actor.x, actor.y, actor.speed, actor.anim_rate}, "actor: position or speed NaN");
}

void CheckParticles(Rules& rules, const ParticlePool& pool) {
  for (const Particle& p : pool) {
    // Inactive records are left out, so whatever values they hold break no rule.
    if (p.active) rules.Finite({p.x, p.y, p.vx, p.vy, p.angle, p.scale, p.alpha}, "particle NaN");
  }
}

void CheckFrame(Rules& rules, const FrameState& frame) {
  rules.Within(static_cast<int>(frame.scene), 0, 9, "scene outside the chain");
  rules.Within(frame.shared.time_left, 0, CountdownFrames, "time_left outside 0..10800");
}

void CheckRun(Rules& rules, const RunStage& run) {
  CheckActor(rules, run.hero);
  CheckParticles(rules, run.dust);
  rules.Finite({run.camera.x, run.camera.y}, "run: camera NaN");
  rules.Hold(run.frame >= 0 && run.camera_lag >= 0, "run: negative frame count or lag");
}

void CheckSwim(Rules& rules, const SwimStage& swim) {
  CheckActor(rules, swim.hero);
  CheckParticles(rules, swim.splashes);
  rules.Finite({swim.camera.x, swim.camera.y}, "swim: camera NaN");
  rules.Within(swim.seq_len, 0, SwimMaxSequence, "swim: seq_len beyond the sequence table");
  // seq_pos may equal seq_len, one past the last command.
  rules.Within(swim.seq_pos, 0, swim.seq_len, "swim: seq_pos beyond the sequence");
  for (int32_t i = 0; i < swim.seq_len && i <= SwimMaxSequence; ++i) {
    rules.Within(swim.sequence[i], 0, SwimInputSlots - 1, "swim: command outside the icons");
  }
  rules.Hold(swim.seq_timer >= 0 && swim.correct_timer >= 0 && swim.miss_timer >= 0,
             "swim: negative timer");
}

void CheckBattle(Rules& rules, const Battle& battle) {
  const BattleHero& hero = battle.battle_hero;
  rules.Finite({hero.x, hero.y, hero.vx, hero.vy}, "battle: hero position NaN");
  rules.Within(hero.pose, 0, BattleHero::CellCount - 1, "battle: hero pose outside its cells");
  rules.Hold(hero.rage >= 0, "battle: negative rage");
  // Both ends are inclusive. Once rage has reached rage_full the clock may no longer be 0; below
  // that, 0 is allowed too.
  rules.Within(battle.gauge_clock, hero.rage >= hero.rage_full ? 1 : 0, Battle::RageCellCount,
               "battle: gauge_clock outside the rage cells");
  for (const Bandit& bandit : battle.bandits) {
    if (!bandit.active) continue;
    rules.Finite({bandit.x, bandit.y, bandit.vx, bandit.vy, bandit.push_x, bandit.push_y},
                 "battle: bandit position NaN");
    rules.Within(bandit.pose, 0, Bandit::CellCount - 1, "battle: bandit pose outside its cells");
    // There is no lower limit: a fatal hit can leave hp below zero, as with a boss going from 1 to
    // -1, and the bandit stays active until its next step.
    rules.Hold(bandit.hp <= bandit.max_hp, "battle: bandit hp above its maximum");
  }
  for (const BattleEffect& effect : battle.effects) {
    if (effect.active == 0) continue;
    rules.Within(effect.kind, 0, 1, "battle: effect kind unknown");
    rules.Within(effect.frames_left, 0, effect.length, "battle: effect frame outside its sheet");
  }
}

void CheckEvent(Rules& rules, const EventStage& event) {
  rules.Within(event.task, 0, EventTaskCount - 1, "event: task outside the chain");
  rules.Within(event.next_cheer, 0, CheerCount - 1, "event: next_cheer outside the cheers");
  for (const int32_t alpha : event.cheer_alpha) rules.Within(alpha, 0, 255, "event: cheer alpha");
  // Comes before the range rules because comparisons with NaN are false: a NaN meter would
  // otherwise be reported as out of range.
  rules.Finite({event.stroke_meter, event.praise_meter}, "event: meter NaN");
  rules.Hold(event.stroke_meter >= 0.0f, "event: negative stroke meter");
  rules.Hold(event.praise_meter >= 0.0f && event.praise_meter <= 100.0f,
             "event: praise meter outside 0..100");
}

void CheckClosingScenes(Rules& rules, const GameState& game) {
  rules.Hold(game.story.story_frames >= 0, "story: negative frame count");
  rules.Hold(game.game_over.gameover_frames >= 0, "game over: negative frame count");
  rules.Hold(std::isfinite(game.game_over.stamp_scale) && std::isfinite(game.game_over.stamp_angle),
             "game over: stamp NaN");
  rules.Hold(game.ending.ending_frame >= 0, "ending: negative frame count");
  CheckActor(rules, game.ending.hero);
}

}  // namespace

// Checks every stage whatever scene is in play, so stages that are not running must hold valid
// values too. When several rules are broken at once, the order of the calls decides which is
// reported.
std::string BrokenInvariant(const GameState& game) {
  Rules rules;
  CheckFrame(rules, game.frame);
  CheckRun(rules, game.run_stage);
  CheckSwim(rules, game.swim_stage);
  CheckBattle(rules, game.battle);
  CheckEvent(rules, game.event_stage);
  CheckClosingScenes(rules, game);
  return rules.broken();
}

}  // namespace ostravik
