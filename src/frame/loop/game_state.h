// The whole state of the game: the frame loop's and every scene's.
#pragma once

#include "frame/loop/frame_loop.h"
#include "scenes/battle/battle_stage.h"
#include "scenes/event/event_stage.h"
#include "scenes/run/run_stage.h"
#include "scenes/story/ending.h"
#include "scenes/story/game_over.h"
#include "scenes/story/story.h"
#include "scenes/swim/swim_stage.h"

namespace ostravik {

struct GameState {
  FrameState frame;
  Story story;
  GameOver game_over;
  Battle battle;
  RunStage run_stage;  // shared by the three running scenes
  SwimStage swim_stage;
  Ending ending;
  EventStage event_stage;
};

}  // namespace ostravik
