// The bandits: their table, decisions, motion with the strike on the hero, and
// the spawning of new ones.
#include "scenes/battle/battle_map.h"
#include "scenes/battle/battle_stage.h"

namespace ostravik {
namespace {

// Deeper than the 490 at which a bandit can enter from below, so such a one is not removed before
// it has risen into the picture.
constexpr float RemovalDepth = 590.0f;
// An attack steps through the poses: 10 frames each of WindUp, Strike and pose 3, then Hurt for
// hurt_frames (15) before Free, 45 frames in all.
constexpr int32_t PoseLength = 10;
constexpr int32_t SpawnInterval = 100;

// The values a record takes at the load step and at every spawn. The cells
// are loaded anew each time.
void ResetBandit(Kit& kit, Bandit& bandit) {
  bandit.y = 0;
  bandit.x = 0;
  bandit.vy = 0;
  bandit.vx = 0;
  bandit.active = false;
  bandit.radius = 48.0f;
  bandit.think_clock = 0;
  bandit.think_frames = 10 + kit.RandomUpTo(20);
  bandit.max_hp = 100;
  bandit.hp = 100;
  kit.LoadImageCells("gra/sanzoku1.png", Bandit::CellCount, 5, 1, 96, 96, bandit.cells,
                     Battle::ImageHint);
  bandit.bar_inset = 2;
  bandit.hurt_frames = 15;
  bandit.pose_clock = 0;
  bandit.boss = false;
}

// Only a Free bandit decides; in the other poses a clock runs the pose out. The decision may set
// the pose to WindUp, whose frames are counted from the next step on.
void StepBanditPose(Kit& kit, Battle& battle, Bandit& bandit) {
  if (bandit.pose == Bandit::Hurt) {
    bandit.pose_clock += 1;
    if (bandit.pose_clock >= bandit.hurt_frames) {
      bandit.pose = Bandit::Free;
      bandit.pose_clock = 0;
    }
  } else if (bandit.pose == Bandit::Free) {
    bandit.think_clock += 1;
    if (bandit.think_clock >= bandit.think_frames) {
      // On the ground each decision starts from rest; in the air the sideways speed carries on
      // unless the decision changes it.
      if (bandit.on_ground) bandit.vx = 0;
      battle.ThinkBandit(kit, bandit);
      bandit.think_clock = 0;
    }
  } else {
    bandit.pose_clock += 1;
    if (bandit.pose_clock >= PoseLength) {
      bandit.pose += 1;
      bandit.pose_clock = 0;
    }
  }
}

// A strike lands when the hero is within reach of a point 12 in front of the
// bandit: it stuns him and drives him away.
void StrikeHero(Kit& kit, BattleHero& hero, Bandit& bandit, SoundHandle hit_sound) {
  // Squares are compared to spare a root: with both radii 48 the limit is 96 * 96 = 9216, and a
  // distance of exactly 96 still hits.
  const int32_t sum = hero.radius + static_cast<int32_t>(bandit.radius);
  const float reach = static_cast<float>(sum * sum);
  const float tip = bandit.facing_right == 1 ? bandit.x + bandit.radius * 0.25f
                                             : bandit.x - bandit.radius * 0.25f;
  const float dx = tip - hero.x;
  const float dy = bandit.y - hero.y;
  if (reach < dx * dx + dy * dy) return;
  // Reached in every frame of the Strike pose that finds the hero in reach, so one attack can land
  // several times, each time restarting the stun and adding 1 to rage.
  hero.pose = BattleHero::Struck;
  hero.stunned = true;
  hero.stun_clock = 0;
  hero.vy = -7.0f;
  bandit.y -= 7.0f;
  hero.vx = bandit.facing_right == 1 ? 4.0f : -4.0f;
  hero.rage += 1;
  kit.StartSound(hit_sound, PlayOnce, Battle::FromStart);
}

void Attack(Bandit& bandit) { bandit.pose = Bandit::WindUp; }

void Leap(Bandit& bandit, float toward) {
  bandit.vx = 3.0f * toward;
  bandit.vy = -2.0f;
}

// The decisions of each mode by the action drawn; `toward` is the sign of a
// speed towards the hero. An action not listed does nothing.
void Loiter(Bandit& bandit, float toward) {
  if (bandit.action == 0) bandit.vx = 0;
  if (bandit.action == 1) bandit.vx = 0.5f * toward;
  if (bandit.action == 2) Attack(bandit);
}

void Pounce(Bandit& bandit, float toward) {
  if (bandit.action == 0) {
    if (bandit.on_ground) bandit.vy = -12.0f;
    bandit.y -= 4.0f;  // in the air too
  } else if (bandit.action == 1) {
    Leap(bandit, toward);
  } else {
    bandit.vx = 0;
    Attack(bandit);
  }
}

void Brawl(Bandit& bandit, float toward) {
  if (bandit.action == 0) {
    Attack(bandit);
    bandit.vx = 0;
  } else if (bandit.action == 1) {
    Leap(bandit, toward);
  } else {
    bandit.vx = 0;
  }
}

void Guard(Bandit& bandit, float toward) {
  if (bandit.action == 0) {
    bandit.vx = 0;
    bandit.vy = 0;
  } else if (bandit.action == 1) {
    bandit.vx = 2.0f * toward;
    bandit.y -= 2.0f;
    bandit.vy = -2.0f;
  } else if (bandit.action == 2) {
    Attack(bandit);
  }
}

// A push of 40 becomes 33.3, then 27.8 and so on, carrying a bandit about 240 pixels in all unless
// an edge stops it.
float Shrink(float push) { return static_cast<float>(static_cast<double>(push) / 1.2); }

}  // namespace

void Battle::LoadBandits(Kit& kit) {
  for (int i = 0; i < BanditCount; ++i) {
    Bandit& bandit = bandits[i];
    ResetBandit(kit, bandit);
    if (i != 0) continue;
    bandit.max_hp = 20000;
    bandit.hp = 20000;
    bandit.x = 330.0f;
    bandit.y = 100.0f;
    bandit.active = true;
    bandit.mode = Bandit::ModeSteady;
    bandit.boss = true;
  }
  kit.LoadImageCells("gra/sanzoku22.png", Bandit::CellCount, 5, 1, 96, 96, boss_cells, ImageHint);
}

void Battle::UpdateBandits(Kit& kit) {
  for (Bandit& bandit : bandits) {
    if (!bandit.active) continue;
    bandit.bar_clock -= 1;
    bandit.on_ground = false;
    // Tested before the decision: zeroing vy any later would cancel a jump chosen in this frame.
    if (GroundAt(bandit.x, bandit.y)) {
      bandit.vy = 0;
      bandit.on_ground = true;
    }
    StepBanditPose(kit, *this, bandit);
    MoveBandit(kit, bandit);
    // A boss who falls past the depth ends the fight like one out of hit points; UpdateBattle then
    // waits for the hero to be on the ground.
    if (bandit.hp <= 0 || bandit.y > RemovalDepth) {
      bandit.active = false;
      if (bandit.boss) battle_finish = 2;
    }
  }
  // fight_frames is still 0 in the first fight frame, so a bandit comes at once and then every 100
  // counted frames. Spawning after the loop leaves the new one's first move to the next frame.
  if (fight_frames % SpawnInterval == 0) SpawnBandit(kit);
}

void Battle::ThinkBandit(Kit& kit, Bandit& bandit) {
  if (bandit.mode == 3) {  // attacks at every decision, without a draw
    bandit.pose = Bandit::WindUp;
    return;
  }
  if (bandit.mode == Bandit::ModeSteady) {
    bandit.push_x = 0;
    bandit.push_y = 0;
  }
  bandit.action = kit.RandomUpTo(3);
  const float toward = bandit.facing_right == 1 ? 1.0f : -1.0f;
  switch (bandit.mode) {
    case 0:
      Loiter(bandit, toward);
      break;
    case 1:
      Pounce(bandit, toward);
      break;
    case 2:
      Brawl(bandit, toward);
      break;
    case Bandit::ModeSteady:
      Guard(bandit, toward);
      break;
    default:
      break;
  }
}

// Moves by speed plus push and only then applies gravity, so a jump's first move has its full
// speed. Facing is taken after the move and serves this frame's strike and the next decision.
void Battle::MoveBandit(Kit& kit, Bandit& bandit) {
  if (bandit.mode == Bandit::ModeSteady) {
    bandit.push_x = 0;
    bandit.push_y = 0;
  }
  // Only outward motion is stopped, so a bandit spawned past an edge can still come in.
  if (bandit.x >= RightEdge) {
    if (bandit.vx > 0) bandit.vx = 0;
    if (bandit.push_x > 0) bandit.push_x = 0;
  }
  if (bandit.x <= LeftEdge) {
    if (bandit.vx < 0) bandit.vx = 0;
    if (bandit.push_x < 0) bandit.push_x = 0;
  }
  bandit.x = (bandit.vx + bandit.x) + bandit.push_x;
  bandit.y = (bandit.vy + bandit.y) + bandit.push_y;
  bandit.push_x = Shrink(bandit.push_x);
  bandit.push_y = Shrink(bandit.push_y);
  bandit.vy = static_cast<float>(static_cast<double>(bandit.vy) + 0.5);
  if (bandit.vy >= MaxFall) bandit.vy = MaxFall;
  bandit.facing_right = battle_hero.x > bandit.x ? 1 : 0;
  if (bandit.pose == Bandit::Strike) StrikeHero(kit, battle_hero, bandit, hit_sound);
}

// Fills the first inactive record; when all are active, this turn is passed over.
void Battle::SpawnBandit(Kit& kit) {
  for (Bandit& bandit : bandits) {
    if (bandit.active) continue;
    // Pose, pushes, facing, bar clock and the rest are taken over from the
    // record's last occupant.
    ResetBandit(kit, bandit);
    bandit.mode = kit.RandomUpTo(4);
    bandit.x = static_cast<float>(kit.RandomUpTo(3) * 340 - 20);
    // A draw of 0 gives y = -10, just above the picture; 1 gives 490, just below it.
    bandit.y = static_cast<float>(kit.RandomUpTo(2) * 500 - 10);
    if (bandit.y > 300.0f) bandit.vy = -20.0f;  // comes up from below
    if (bandit.x < LeftEdge) bandit.vx = 10.0f;
    if (bandit.x > RightEdge) bandit.vx = -10.0f;
    bandit.active = true;
    return;
  }
}

}  // namespace ostravik
