#include "battle_fixture.h"

namespace ostravik {
namespace {

using PlayTest = BattleFixture;

// A plain player: keep after the boss, jump now and then while he is above,
// and keep the attack button held. He awakens on the way and beats the boss
// well inside the three minutes, whatever the kit's random draws.
TEST_F(PlayTest, PlainPlayerAwakensAndWins) {
  for (uint32_t seed : {1u, 5489u, 11u}) {
    kit.SeedRandom(seed);
    SetUp();
    const Bandit& boss = battle.bandits[0];
    bool finished = false;
    bool awakened = false;
    for (int frame = 0; frame < CountdownFrames && !finished; ++frame) {
      PadBits pad = PadButton(3);
      if (boss.active) {
        const float gap = boss.x - hero().x;
        if (gap > 30.0f) pad |= PadRight;
        if (gap < -30.0f) pad |= PadLeft;
        if (boss.y < hero().y - 60.0f && frame % 40 == 0) pad |= PadButton(4);
      }
      finished = Frame(pad);
      awakened = awakened || hero().awakening >= 6;
    }
    EXPECT_TRUE(finished) << seed;
    EXPECT_TRUE(awakened) << seed;
    EXPECT_FALSE(boss.active) << seed;
    EXPECT_GE(hero().x, 700.0f) << seed;
  }
}

}  // namespace
}  // namespace ostravik
