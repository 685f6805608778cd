/*
 * Checks the battle's drawing by comparing text: each test sets fields on the fixture's loaded
 * battle, calls a draw method and matches the calls the recording kit logged against expected
 * lines. Small helpers spell those lines, so an expectation fails on any change of argument or
 * order. One helper folds a whole log into named layers, which lets the stacking order be checked
 * apart from coordinates. The log keeps growing until it is cleared, so looping tests clear it, or
 * load the battle again, before each case.
 */
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "battle_fixture.h"

namespace ostravik {
namespace {

using DrawTest = BattleFixture;

std::string Id(int value) { return std::to_string(value); }

// Spells a draw about the image's centre. Position and handle vary; the other four arguments are
// fixed here, so a draw that passes anything else for them fails the comparison.
std::string Centred(int x, int y, ImageHandle image) {
  return "BlitImageRotated(" + Id(x) + "," + Id(y) + ",1,0," + Id(image) + ",1,0)";
}

// The colour is written as a plain decimal number, the form Layers turns back into a Color.
// Corners are written as given, even when x2 is less than x1, as in a nearly empty gauge.
std::string Box(int x1, int y1, int x2, int y2, Color color) {
  return "PaintBox(" + Id(x1) + "," + Id(y1) + "," + Id(x2) + "," + Id(y2) + "," +
         std::to_string(color) + ",1)";
}

// Before the fight: the load state with the explanation centred over it.
TEST_F(DrawTest, ExplanationFrame) {
  battle.DrawBattle(kit, shared);
  std::vector<std::string> expected = {
      Box(0, 0, 640, 480, 0),
      Centred(320, 240, battle.rage_image),
      "BlitImage(0,0," + Id(battle.black_image) + ",1)",
      "BlitImage(0,0," + Id(battle.treeback_image) + ",1)",
      "BlitImage(0,0," + Id(battle.tree_image) + ",1)",
  };
  // A stretch of neighbouring blocks in one row of the map, with first and last both included.
  struct Run {
    int row, first, last;
  };
  // Listed row by row and left to right, since the whole log is compared in order. Cells are 32
  // pixels wide and high and a block is placed by its centre: row 6, column 8 lands at (272, 208).
  for (const Run& run : {Run{6, 8, 11}, Run{9, 2, 4}, Run{9, 15, 17}, Run{13, 0, 2},
                         Run{13, 17, 19}, Run{14, 0, 19}}) {
    for (int c = run.first; c <= run.last; ++c) {
      expected.push_back(Centred(32 * c + 16, 32 * run.row + 16, battle.block_image));
    }
  }
  // The hero's size is asked for before he is placed: he starts at (44, 200) and his picture is 96
  // by 96, so the mirrored copy goes to (44 - 48, 200 - 48) = (-4, 152). The boss is unmirrored
  // and placed by his centre, and the gauge box of an empty gauge ends at 20, left of its start at
  // 23.
  const ImageHandle hero_cell = battle.battle_hero.cells[0];
  expected.insert(
      expected.end(),
      {"QueryImageSize(" + Id(hero_cell) + ")", "BlitImageMirrored(-4,152," + Id(hero_cell) + ",1)",
       Centred(330, 100, battle.boss_cells[0]), Box(23, 8, 20, 35, PackColor(200, 40, 40)),
       "BlitImage(20,5," + Id(battle.bar_image) + ",1)", "SetBlend(0,0)",
       Centred(320, 240, battle.explain_image)});
  EXPECT_EQ(kit.Log(), expected);
  // Drawing also writes to the hero: the size it asked for stays in his fields.
  EXPECT_EQ(hero().image_w, 96);
  EXPECT_EQ(hero().image_h, 96);
}

TEST_F(DrawTest, BlendsOfTheAwakeningStages) {
  // Blends expected for one stage, in call order. In stages 0 and 3 the scene adds none of its
  // own, leaving the pair around the bar and the closing reset. In stages 1 and 2 fade_scene is
  // set again before the trees, the boss, the bandit, the bar and the gauge; it follows the bar's
  // own 180 directly, so the bar is painted with the scene's value. The -1 is passed on as it is,
  // without clamping.
  struct Case {
    int32_t awakening, fade_scene, fade_black;
    std::vector<std::string> blends;
    bool white;
  } cases[] = {
      {0, 255, 255, {"SetBlend(1,180)", "SetBlend(0,0)", "SetBlend(0,0)"}, false},
      {1,
       101,
       255,
       {"SetBlend(1,101)", "SetBlend(1,101)", "SetBlend(1,101)", "SetBlend(1,180)",
        "SetBlend(1,101)", "SetBlend(0,0)", "SetBlend(1,101)", "SetBlend(0,0)"},
       false},
      {2,
       -1,
       77,
       {"SetBlend(1,77)", "SetBlend(1,-1)", "SetBlend(1,-1)", "SetBlend(1,-1)", "SetBlend(1,180)",
        "SetBlend(1,-1)", "SetBlend(0,0)", "SetBlend(1,-1)", "SetBlend(0,0)"},
       false},
      {3, -1, 1, {"SetBlend(1,180)", "SetBlend(0,0)", "SetBlend(0,0)"}, true},
  };
  for (const Case& c : cases) {
    // Loads the battle afresh and empties the log, so that neither fields nor calls of the
    // previous case reach this one.
    SetUp();
    battle.battle_started = 1;
    battle.gauge_clock = 30;
    hero().awakening = c.awakening;
    hero().fade_scene = c.fade_scene;
    hero().fade_black = c.fade_black;
    PlaceBandit(1, 200.0f, 300.0f, 0).bar_clock = 3;  // after the boss, with its bar
    battle.DrawBattle(kit, shared);
    EXPECT_EQ(kit.Calls("SetBlend"), c.blends) << c.awakening;
    EXPECT_EQ(kit.Contains(Box(0, 0, 640, 480, PackColor(255, 255, 255))), c.white);
    if (c.awakening == 2) {
      // The list starts at the blend itself, so entry 1 is the call right after it.
      EXPECT_EQ(kit.From("SetBlend(1,77)").at(1), "BlitImage(0,0," + Id(battle.black_image) + ",1)")
          << "the cover takes fade_black";
    }
    // The white box comes after the closing reset and is therefore painted unblended. In the other
    // stages the reset is the last call, so no blend is left set when drawing ends.
    EXPECT_EQ(kit.Log().back(),
              c.white ? Box(0, 0, 640, 480, PackColor(255, 255, 255)) : "SetBlend(0,0)");
  }
}

// What each line of a draw step's log draws, named by its layer; a blend is
// kept as it stands and a layer drawn several times in a row (the blocks, a
// bar's two boxes, a pair of effects) is named once.
std::vector<std::string> Layers(const Battle& battle, const std::vector<std::string>& log) {
  // Handles are read from the loaded battle, so the names hold whatever numbers the kit hands out.
  std::map<ImageHandle, std::string> names = {
      {battle.rage_image, "rage picture"},     {battle.black_image, "cover"},
      {battle.treeback_image, "trees behind"}, {battle.tree_image, "trees"},
      {battle.block_image, "blocks"},          {battle.bar_image, "gauge frame"},
      {battle.explain_image, "explanation"}};
  for (ImageHandle cell : battle.battle_hero.cells) names[cell] = "hero";
  for (ImageHandle cell : battle.boss_cells) names[cell] = "boss";
  // This covers slot 0, the boss, as well. He is drawn from boss_cells, so if he were drawn from
  // his slot's own cells he would show up as a bandit.
  for (const Bandit& bandit : battle.bandits) {
    for (ImageHandle cell : bandit.cells) names[cell] = "bandit";
  }
  for (ImageHandle cell : battle.rage_cells) names[cell] = "gauge";
  for (ImageHandle cell : battle.awaken_cells) names[cell] = "awakening effect";
  for (ImageHandle cell : battle.awaken2_cells) names[cell] = "second awakening effect";

  std::vector<std::string> layers;
  for (const std::string& line : log) {
    const std::string operation = line.substr(0, line.find('('));
    std::vector<std::string> args;
    // Cuts off the name and both brackets: "BlitImage(20,5,7,1)" has 19 characters and a name of
    // 9, so 19 - 9 - 2 = 8 characters remain, "20,5,7,1".
    std::istringstream list(line.substr(operation.size() + 1, line.size() - operation.size() - 2));
    for (std::string arg; std::getline(list, arg, ',');) args.push_back(arg);
    std::string layer;
    if (operation == "SetBlend") {
      layer = line;
    } else if (operation == "QueryImageSize") {
      // Asking for a size draws nothing. Skipping it before the push below also keeps it from
      // splitting a run of equal layers.
      continue;
    } else if (operation == "PaintBox") {
      const Color color = static_cast<Color>(std::stoul(args[4]));
      // The gauge's box is known by its fixed top left corner, because its right end moves with
      // the rage. This test has to come first, or the box would be taken for a bandit's bar.
      if (args[0] == "23" && args[1] == "8") {
        layer = "gauge";
      } else if (args[2] == "640" && args[3] == "480") {
        layer = color == 0 ? "black" : "white";
      } else {
        layer = "bar";
      }
    } else {
      // The rotated call carries two more numbers between the position and the handle, which moves
      // the handle from argument 2 to argument 4.
      const size_t handle_arg = operation == "BlitImageRotated" ? 4 : 2;
      const auto name = names.find(std::stoi(args.at(handle_arg)));
      // An image without a name keeps its full log line, so a failing comparison shows the call
      // itself.
      layer = name == names.end() ? line : name->second;
    }
    // Blends are exempt from the folding: two equal ones in a row both stay, so a superfluous
    // blend is noticed.
    if (layers.empty() || layers.back() != layer || layer.rfind("SetBlend", 0) == 0) {
      layers.push_back(layer);
    }
  }
  return layers;
}

// What is drawn over what in every state the battle is drawn in: before the
// fight, during it, in each stage of the awakening and after it with its
// effects, and in the walk-off.
TEST_F(DrawTest, LayerOrderInEveryState) {
  // One state of the battle and its layers from back to front. The effects flag spawns awakening
  // effects, boss tells whether slot 0 is active, and walking_off puts the hero in the middle of
  // his exit.
  struct Case {
    const char* state;
    int32_t started, awakening, fade_scene, fade_black, rage;
    bool effects, boss, walking_off;
    std::vector<std::string> layers;
  } cases[] = {
      {"explanation",
       0,
       0,
       255,
       255,
       0,
       false,
       true,
       false,
       {"black", "rage picture", "cover", "trees behind", "trees", "blocks", "hero", "boss",
        "bandit", "SetBlend(1,180)", "bar", "SetBlend(0,0)", "gauge", "gauge frame",
        "SetBlend(0,0)", "explanation"}},
      {"fight",
       1,
       0,
       255,
       255,
       500,
       false,
       true,
       false,
       {"black", "rage picture", "cover", "trees behind", "trees", "blocks", "hero", "boss",
        "bandit", "SetBlend(1,180)", "bar", "SetBlend(0,0)", "gauge", "gauge frame",
        "SetBlend(0,0)"}},
      {"awakening, the scene fades out",
       1,
       1,
       101,
       255,
       1000,
       false,
       true,
       false,
       {"black",
        "rage picture",
        "cover",
        "SetBlend(1,101)",
        "trees behind",
        "trees",
        "blocks",
        "hero",
        "SetBlend(1,101)",
        "boss",
        "SetBlend(1,101)",
        "bandit",
        "SetBlend(1,180)",
        "SetBlend(1,101)",
        "bar",
        "SetBlend(0,0)",
        "SetBlend(1,101)",
        "gauge",
        "gauge frame",
        "SetBlend(0,0)"}},
      {"awakening, the rage picture shows through",
       1,
       2,
       -1,
       77,
       1000,
       false,
       true,
       false,
       {"black",          "rage picture",    "SetBlend(1,77)", "cover",
        "SetBlend(1,-1)", "trees behind",    "trees",          "blocks",
        "hero",           "SetBlend(1,-1)",  "boss",           "SetBlend(1,-1)",
        "bandit",         "SetBlend(1,180)", "SetBlend(1,-1)", "bar",
        "SetBlend(0,0)",  "SetBlend(1,-1)",  "gauge",          "gauge frame",
        "SetBlend(0,0)"}},
      {"awakening, the white flash",
       1,
       3,
       -1,
       1,
       1000,
       false,
       true,
       false,
       {"black", "rage picture", "cover", "trees behind", "trees", "blocks", "hero", "boss",
        "bandit", "SetBlend(1,180)", "bar", "SetBlend(0,0)", "gauge", "gauge frame",
        "SetBlend(0,0)", "white"}},
      {"awakening, the effects begin",
       1,
       4,
       -1,
       1,
       1000,
       true,
       true,
       false,
       {"black", "rage picture", "cover", "trees behind", "trees", "blocks", "hero", "boss",
        "bandit", "SetBlend(1,180)", "bar", "SetBlend(0,0)", "gauge", "gauge frame",
        "awakening effect", "second awakening effect", "SetBlend(0,0)"}},
      {"awakened, the burst",
       1,
       24,
       -1,
       1,
       1200,
       true,
       true,
       false,
       {"black", "rage picture", "cover", "trees behind", "trees", "blocks", "hero", "boss",
        "bandit", "SetBlend(1,180)", "bar", "SetBlend(0,0)", "gauge", "gauge frame",
        "awakening effect", "second awakening effect", "SetBlend(0,0)"}},
      {"walk-off",
       1,
       400,
       -1,
       1,
       1500,
       false,
       false,
       true,
       {"black", "rage picture", "cover", "trees behind", "trees", "blocks", "hero", "bandit",
        "SetBlend(1,180)", "bar", "SetBlend(0,0)", "gauge", "gauge frame", "SetBlend(0,0)"}},
  };
  for (const Case& c : cases) {
    SetUp();
    battle.battle_started = c.started;
    // A full gauge draws cell 30 - gauge_clock. Loading leaves the clock at 0, which would ask for
    // cell 30 of cells 0 to 29, so the cases with a rage of 1000 or more need a running clock; 30
    // picks cell 0.
    battle.gauge_clock = 30;
    hero().awakening = c.awakening;
    hero().fade_scene = c.fade_scene;
    hero().fade_black = c.fade_black;
    hero().rage = c.rage;
    battle.bandits[0].active = c.boss;
    PlaceBandit(1, 200.0f, 300.0f, 0).bar_clock = 3;  // after the boss, with its bar
    if (c.effects) {
      // Two of each kind, so that drawing the kinds interleaved would give extra entries in the
      // folded list.
      battle.SpawnEffect(0);
      battle.SpawnEffect(0);
      battle.SpawnEffect(1);
      battle.SpawnEffect(1);
      battle.TickEffects();
    }
    if (c.walking_off) {
      // The exit under way: Stand is the pose the hero holds while walking off, and 680 is two
      // steps of 10 short of the end at 700.
      battle.battle_finish = 8;
      hero().x = 680.0f;
      hero().pose = BattleHero::Stand;
    }
    battle.DrawBattle(kit, shared);
    EXPECT_EQ(Layers(battle, kit.Log()), c.layers) << c.state;
  }
}

TEST_F(DrawTest, RageGaugeFillAndFullGaugeCells) {
  // The right end is 20 plus 0.14 per point of rage, cut to whole pixels: 21 gives 2.94 and so 22,
  // 22 gives 3.08 and so 23, 999 gives 139.86 and so 159. The box is painted even at 0, where it
  // ends left of its start.
  struct Fill {
    int32_t rage;
    int right;
  } fills[] = {{0, 20},   {21, 22},  {22, 23},   {28, 23},
               {29, 24},  {500, 90}, {700, 118},  // 97.99999 rounds to 98 in single precision
               {999, 159}};
  for (const Fill& f : fills) {
    kit.ClearLog();
    hero().rage = f.rage;
    battle.DrawRageGauge(kit);
    EXPECT_EQ(kit.Log(), std::vector<std::string>{Box(23, 8, f.right, 35, PackColor(200, 40, 40))})
        << f.rage;
  }
  // From a rage of 1000 on, one picture replaces the box. Its cell is 30 - gauge_clock, so the
  // clock's run from 30 down to 1 plays cells 0 to 29, and rage beyond 1000 changes nothing: clock
  // 17 gives cell 13.
  struct Full {
    int32_t rage, gauge_clock, cell;
  } fulls[] = {{1000, 30, 0}, {1000, 29, 1}, {1000, 1, 29}, {5000, 17, 13}};
  for (const Full& f : fulls) {
    kit.ClearLog();
    hero().rage = f.rage;
    battle.gauge_clock = f.gauge_clock;
    battle.DrawRageGauge(kit);
    EXPECT_EQ(kit.Log(),
              std::vector<std::string>{"BlitImage(20,5," + Id(battle.rage_cells[f.cell]) + ",1)"})
        << f.gauge_clock;
  }
}

// The bar sits along the top of the bandit's picture, inset by 2, 92 long at
// full health; at 0 or below its right end lies left of its start.
TEST_F(DrawTest, HitPointBarOnlyWhileTheBarClockRuns) {
  // The frame's corner is (200 - 48, 300 - 48) = (152, 252). The fill starts at 154 and ends at
  // 153 + 92 * hp / 100, so 50 points give 199 and -100 give 61.
  struct Case {
    int32_t bar_clock, hp;
    int bar_right;  // -1: no bar
  } cases[] = {{0, 50, -1}, {1, 100, 245}, {30, 50, 199}, {1, 0, 153}, {1, -100, 61}};
  for (const Case& c : cases) {
    Bandit bandit;
    bandit.x = 200.0f;
    bandit.y = 300.0f;
    bandit.hp = c.hp;
    bandit.bar_clock = c.bar_clock;
    kit.ClearLog();
    battle.DrawBanditBar(kit, bandit);
    if (c.bar_right < 0) {
      // With the clock at 0 not even a blend may be logged.
      EXPECT_TRUE(kit.Log().empty()) << c.hp;
      continue;
    }
    EXPECT_EQ(kit.Log(),
              (std::vector<std::string>{"SetBlend(1,180)", Box(152, 252, 247, 262, 0),
                                        Box(154, 254, c.bar_right, 259, PackColor(255, 0, 255)),
                                        "SetBlend(0,0)"}))
        << c.hp;
  }
}

// The hero is mirrored facing left, a bandit facing right; a mirrored picture
// is placed by its size halved to whole pixels (truncated towards zero), the
// boss by a fixed 48 whatever its size.
TEST_F(DrawTest, MirroringAndPlacement) {
  // Odd sizes bring out the rounding: 95 by 77 halves to 47 and 38.
  kit.SetImageSize("odd.png", 95, 77);
  const ImageHandle odd = kit.LoadImageFile("odd.png", 1);
  const std::string o = Id(odd);
  hero().cells[BattleHero::Jump] = odd;
  hero().pose = BattleHero::Jump;
  hero().x = 44.7f;
  hero().y = 200.5f;
  // Clears all slots so that the two placed below are the only ones drawn, the boss in slot 0
  // first.
  for (Bandit& bandit : battle.bandits) bandit.active = false;
  Bandit& boss = PlaceBandit(0, 30.5f, 40.25f, Bandit::ModeSteady);
  boss.pose = 3;
  battle.boss_cells[3] = odd;
  Bandit& bandit = PlaceBandit(1, 30.5f, 60.9f, 0);
  // The bandit is measured by cell 0 but drawn with the cell of his pose, so the odd size goes
  // into cell 0 while cell 2 appears in the log.
  bandit.cells[0] = odd;
  bandit.pose = 2;
  const std::string drawn = Id(bandit.cells[2]);

  // Mirrored positions are truncated after the subtraction. The hero: 44.7 - 47 = -2.3 gives -2,
  // where rounding down would give -3. The boss: 30.5 - 48 = -17.5 gives -17. The bandit: 30.5 -
  // 47 = -16.5 gives -16 and 60.9 - 38 = 22.9 gives 22.
  struct Case {
    int32_t facing_right;
    std::string hero, boss, bandit;
  } cases[] = {
      {0, "BlitImageMirrored(-2,162," + o + ",1)", Centred(30, 40, odd),
       Centred(30, 60, bandit.cells[2])},
      {1, Centred(44, 200, odd), "BlitImageMirrored(-17,-7," + o + ",1)",
       "BlitImageMirrored(-16,22," + drawn + ",1)"},
  };
  for (const Case& c : cases) {
    hero().facing_right = c.facing_right;
    boss.facing_right = c.facing_right;
    bandit.facing_right = c.facing_right;
    kit.ClearLog();
    battle.DrawHero(kit);
    battle.DrawBandits(kit);
    std::vector<std::string> blits;
    for (const std::string& line : kit.Log()) {
      // Keeps the picture draws and drops size queries and any other calls.
      if (line.rfind("Blit", 0) == 0) blits.push_back(line);
    }
    EXPECT_EQ(blits, (std::vector<std::string>{c.hero, c.boss, c.bandit})) << c.facing_right;
  }
  EXPECT_EQ(hero().image_w, 95);
  EXPECT_EQ(hero().image_h, 77);
  EXPECT_EQ(bandit.image_w, 95);
  EXPECT_EQ(bandit.image_h, 77);
}

}  // namespace
}  // namespace ostravik
