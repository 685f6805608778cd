// The order the game plays its scenes in, and what each scene does with the
// clock and the controller, as a player meets them.
#include "frame/loop/scene_chain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostravik {
namespace {

// How far a player got is told by the chain's positions; the game over ends a
// play-through early and counts as further than any scene on the way.
TEST(SceneChainTest, TheTitleLeadsThroughEveryStageToTheEndingAndBack) {
  std::vector<std::string> visited;
  Scene scene = Scene::SceneTitle;
  do {
    EXPECT_EQ(ChainPosition(scene), visited.size()) << SceneName(scene);
    visited.emplace_back(SceneName(scene));
    scene = RowOf(scene).successor;
  } while (scene != Scene::SceneTitle && visited.size() <= SceneCount);
  EXPECT_EQ(visited, (std::vector<std::string>{"SceneTitle", "SceneStory", "SceneRun1", "SceneSwim",
                                               "SceneBattle", "SceneRun2", "SceneEvent",
                                               "SceneRun3", "SceneEnding"}));
  EXPECT_EQ(RowOf(Scene::SceneGameOver).successor, Scene::SceneTitle);
  EXPECT_GT(ChainPosition(Scene::SceneGameOver), ChainPosition(Scene::SceneEnding));
}

TEST(SceneChainTest, OnlyTheStagesCountDownAndOnlyTheStoryScenesIgnoreTheController) {
  struct Case {
    Scene scene;
    const char* name;
    bool stage;
    bool reads_input;
  };
  const Case cases[] = {
      {Scene::SceneTitle, "SceneTitle", false, true},
      {Scene::SceneStory, "SceneStory", false, false},
      {Scene::SceneRun1, "SceneRun1", true, true},
      {Scene::SceneRun2, "SceneRun2", true, true},
      {Scene::SceneRun3, "SceneRun3", true, true},
      {Scene::SceneSwim, "SceneSwim", true, true},
      {Scene::SceneBattle, "SceneBattle", true, true},
      {Scene::SceneEvent, "SceneEvent", true, true},
      {Scene::SceneEnding, "SceneEnding", false, false},
      {Scene::SceneGameOver, "SceneGameOver", false, false},
  };
  ASSERT_EQ(std::size(cases), SceneCount);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(SceneName(c.scene), c.name);
    EXPECT_EQ(RowOf(c.scene).stage, c.stage);
    EXPECT_EQ(ReadsInput(c.scene), c.reads_input);
  }
}

}  // namespace
}  // namespace ostravik
