// The battle's share of the replay check. Image and sound handles and the
// picture sizes the draw step reads back are left out: they depend on the
// kit and the art, not on what happens in the fight.
#include "scenes/battle/battle.h"

namespace ostravik {
namespace {

void AddHero(StateHash& hash, const BattleHero& hero) {
  hash.Add(hero.x);
  hash.Add(hero.y);
  hash.Add(hero.vx);
  hash.Add(hero.vy);
  hash.Add(hero.radius);
  hash.Add(hero.rage);
  hash.Add(hero.rage_full);
  hash.Add(hero.stunned);
  hash.Add(hero.stun_clock);
  hash.Add(hero.stun_frames);
  hash.Add(hero.awakening);
  hash.Add(hero.pose);
  hash.Add(hero.facing_right);
  hash.Add(hero.on_ground);
  hash.Add(hero.pose_clock);
  hash.Add(hero.attack_frames);
  hash.Add(hero.attack_timer);
  hash.Add(hero.damage);
  hash.Add(hero.fade_scene);
  hash.Add(hero.fade_black);
  hash.Add(hero.hover_clock);
}

void AddBandit(StateHash& hash, const Bandit& bandit) {
  hash.Add(bandit.x);
  hash.Add(bandit.y);
  hash.Add(bandit.vx);
  hash.Add(bandit.vy);
  hash.Add(bandit.push_x);
  hash.Add(bandit.push_y);
  hash.Add(bandit.active);
  hash.Add(bandit.radius);
  hash.Add(bandit.facing_right);
  hash.Add(bandit.boss);
  hash.Add(bandit.hp);
  hash.Add(bandit.max_hp);
  hash.Add(bandit.bar_clock);
  hash.Add(bandit.pose);
  hash.Add(bandit.hurt_frames);
  hash.Add(bandit.pose_clock);
  hash.Add(bandit.on_ground);
  hash.Add(bandit.mode);
  hash.Add(bandit.action);
  hash.Add(bandit.think_frames);
  hash.Add(bandit.think_clock);
  hash.Add(bandit.bar_inset);
}

void AddEffect(StateHash& hash, const BattleEffect& effect) {
  hash.Add(effect.x);
  hash.Add(effect.y);
  hash.Add(effect.kind);
  hash.Add(effect.active);
  hash.Add(effect.frames_left);
  hash.Add(effect.length);
}

}  // namespace

void Battle::HashState(StateHash& hash) const {
  hash.Add(battle_started);
  hash.Add(battle_finish);
  hash.Add(fight_frames);
  hash.Add(gauge_clock);
  AddHero(hash, battle_hero);
  for (const Bandit& bandit : bandits) AddBandit(hash, bandit);
  for (const BattleEffect& effect : effects) AddEffect(hash, effect);
}

}  // namespace ostravik
