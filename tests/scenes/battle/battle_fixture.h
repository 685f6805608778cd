// A battle loaded into the recording kit, stepped frame by frame as the frame
// loop does it.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "scenes/battle/battle_stage.h"
#include "support/recording_kit.h"

namespace ostravik {

class BattleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    battle.LoadBattle(kit, shared);
    kit.ClearLog();
  }

  // One frame's update, then the countdown as the frame loop runs it.
  bool Frame(PadBits pad = 0, std::vector<int> keys = {}) {
    kit.SetInput({pad, -1, 0, 0, std::move(keys)});
    shared.pad_state = pad;
    const bool finished = battle.UpdateBattle(kit, shared);
    shared.time_left -= 1;
    return finished;
  }

  // The fight under way, no bandit about, the hero standing on the low
  // left-hand ledge (row 13).
  void QuietFight() {
    battle.battle_started = 2;
    battle.fight_frames = 1;
    for (Bandit& bandit : battle.bandits) bandit.active = false;
    Stand(44.0f, 368.0f);
  }

  void Stand(float x, float y) {
    hero().x = x;
    hero().y = y;
    hero().vx = 0;
    hero().vy = 0;
    hero().on_ground = true;
  }

  // An active bandit that takes no decision of its own during a test.
  Bandit& PlaceBandit(int index, float x, float y, int32_t mode) {
    Bandit& bandit = battle.bandits[index];
    bandit.active = true;
    bandit.x = x;
    bandit.y = y;
    bandit.mode = mode;
    bandit.think_clock = -100000;
    return bandit;
  }

  BattleHero& hero() { return battle.battle_hero; }

  testing::RecordingKit kit;
  SharedState shared;
  Battle battle;
};

}  // namespace ostravik
