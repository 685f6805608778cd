// The game: every scene's state and the frame loop wired to the scenes.
#pragma once

#include "frame/loop/frame_loop.h"
#include "frame/loop/game_state.h"
#include "frame/loop/scene_adapter.h"

namespace ostravik {

class Game {
 public:
  Game() = default;
  // The loop and the adapters hold references into state_.
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  FrameLoop& loop() { return loop_; }
  // Read-only view of everything, for whoever watches the game play.
  const GameState& state() const { return state_; }
  // Before the start-up: a replay of a later play-through starts the game's
  // standard generator where that play-through found it.

 private:
  // The running stage's load step is the one that takes a variant.
  class RunStageSteps final : public SceneSteps {
   public:
    explicit RunStageSteps(RunStage& scene) : scene_(scene) {}
    void Load(Kit& kit, SharedState& shared, int variant) override {
      scene_.LoadRunStage(kit, shared, variant);
    }
    bool Update(Kit& kit, SharedState& shared) override {
      return scene_.UpdateRunStage(kit, shared);
    }
    void Draw(Kit& kit, const SharedState& shared) override { scene_.DrawRunStage(kit, shared); }
    void HashState(StateHash& hash) const override { hash.Add(scene_); }
    void Reset() override { scene_ = RunStage{}; }

   private:
    RunStage& scene_;
  };

  GameState state_;
  SceneAdapter<Story, &Story::LoadStory, &Story::UpdateStory, &Story::DrawStory> story_{
      state_.story};
  SceneAdapter<GameOver, &GameOver::LoadGameOver, &GameOver::UpdateGameOver,
               &GameOver::DrawGameOver>
      game_over_{state_.game_over};
  SceneAdapter<Battle, &Battle::LoadBattle, &Battle::UpdateBattle, &Battle::DrawBattle> battle_{
      state_.battle};
  RunStageSteps run_stage_{state_.run_stage};
  SceneAdapter<SwimStage, &SwimStage::LoadSwimStage, &SwimStage::UpdateSwimStage,
               &SwimStage::DrawSwimStage>
      swim_stage_{state_.swim_stage};
  SceneAdapter<Ending, &Ending::LoadEnding, &Ending::UpdateEnding, &Ending::DrawEnding> ending_{
      state_.ending};
  SceneAdapter<EventStage, &EventStage::LoadEventStage, &EventStage::UpdateEventStage,
               &EventStage::DrawEventStage>
      event_stage_{state_.event_stage};
  // The steps in the order of Steps.
  FrameLoop loop_{state_.frame,
                  {story_, game_over_, battle_, run_stage_, swim_stage_, ending_, event_stage_}};
};

}  // namespace ostravik
