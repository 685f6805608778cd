#include "frame/loop/frame_loop.h"

namespace ostravik {

namespace {

constexpr PadBits TitleStartButton = PadButton(4);
constexpr int DisplayX = 480;
constexpr int DisplayY = 0;

bool IsStage(Scene scene) { return scene >= Scene::SceneRun1 && scene <= Scene::SceneEvent; }

Scene Successor(Scene scene) {
  switch (scene) {
    case Scene::SceneTitle:
      return Scene::SceneStory;
    case Scene::SceneStory:
      return Scene::SceneRun1;
    case Scene::SceneRun1:
      return Scene::SceneSwim;
    case Scene::SceneSwim:
      return Scene::SceneBattle;
    case Scene::SceneBattle:
      return Scene::SceneRun2;
    case Scene::SceneRun2:
      return Scene::SceneEvent;
    case Scene::SceneEvent:
      return Scene::SceneRun3;
    case Scene::SceneRun3:
      return Scene::SceneEnding;
    case Scene::SceneEnding:
      return Scene::SceneTitle;
    case Scene::SceneGameOver:
      return Scene::SceneTitle;
  }
  return Scene::SceneTitle;
}

// The remaining seconds, worked out in single precision as the display
// always has been: 10799 frames show as 180.0.
void DrawTimeLeft(Kit& kit, int32_t time_left) {
  const float seconds = static_cast<float>(time_left) / 60.0f;
  kit.PrintFormatted(DisplayX, DisplayY, PackColor(255, 0, 0), "残り時間: %.1f秒",
                     static_cast<double>(seconds));
}

}  // namespace

bool FrameLoop::StartUp(Kit& kit) {
  kit.ChangeWindowMode(1);
  kit.SetWindowTitle("Ostravik");
  if (kit.KitInit() == -1) return false;
  kit.SetScreenMode(640, 480, 24, 60);
  kit.SelectBackBuffer();
  kit.SetClearColor(128, 128, 128);
  kit.SetColorKey(0, 255, 0);
  state_.scene = Scene::SceneTitle;
  state_.title_music = kit.LoadSoundFile("sound/title.mp3");
  state_.title_image = kit.LoadImageFile("gra/title.jpg", 1);
  LoadScenes(kit);
  return true;
}

// The order decides which colour is transparent in which picture: the
// battle's, the ending's and the event stage's loads change the colour key.
void FrameLoop::LoadScenes(Kit& kit) {
  SharedState& shared = state_.shared;
  scenes_.story.Load(kit, shared, 0);
  scenes_.game_over.Load(kit, shared, 0);
  scenes_.battle.Load(kit, shared, 0);
  scenes_.run_stage.Load(kit, shared, 0);
  scenes_.swim_stage.Load(kit, shared, 0);
  scenes_.ending.Load(kit, shared, 0);
  scenes_.event_stage.Load(kit, shared, 0);
}

void FrameLoop::StartFrame(Kit& kit) {
  kit.ClearBackBuffer();
  state_.shared.pad_state = kit.ReadPadButtons(1);
  if (state_.shared.time_left < 1) {
    state_.shared.time_left = CountdownFrames;
    scenes_.game_over.Load(kit, state_.shared, 0);
    state_.scene = Scene::SceneGameOver;
  }
}

void FrameLoop::RunScene(Kit& kit) {
  const Scene running = state_.scene;
  RunSteps(kit, running);
  fast_forward_.AfterFrame(running, state_.scene, state_.shared.pad_state);
}

void FrameLoop::RunSteps(Kit& kit, Scene running) {
  SceneSteps* const steps = StepsOf(running);
  if (steps == nullptr) {
    RunTitle(kit);
    return;
  }
  SharedState& shared = state_.shared;
  const bool finished = steps->Update(kit, shared);
  if (finished) {
    if (running == Scene::SceneEvent) scenes_.run_stage.Load(kit, shared, 1);
    state_.scene = Successor(running);
  }
  if (IsStage(running)) --shared.time_left;
  steps->Draw(kit, shared);
  if (IsStage(running)) DrawTimeLeft(kit, shared.time_left);
  // After the finishing scene's last draw, so that it still shows its own state.
  if (finished && state_.scene == Scene::SceneTitle) StartPlayThrough(kit);
}

void FrameLoop::RunTitle(Kit& kit) {
  if (kit.IsSoundPlaying(state_.title_music) == 0) {
    kit.StartSound(state_.title_music, PlayOnce, 1);
  }
  if ((state_.shared.pad_state & TitleStartButton) != 0) {
    kit.HaltSound(state_.title_music);
    state_.title_started = true;
  }
  if (state_.title_started) state_.scene = Successor(Scene::SceneTitle);
  kit.BlitImage(0, 0, state_.title_image, 1);
}

// Every return to the title begins a new play-through from the state of the
// process start: both generators are where a new process has them, so under
// a fixed seed the same input plays the second pass exactly like the first.
// The colour key is set as at start-up so that every picture is keyed as it
// was then.
void FrameLoop::StartPlayThrough(Kit& kit) {
  scenes_.story.Reset();
  scenes_.game_over.Reset();
  scenes_.battle.Reset();
  scenes_.run_stage.Reset();
  scenes_.swim_stage.Reset();
  scenes_.ending.Reset();
  scenes_.event_stage.Reset();
  state_.shared.time_left = CountdownFrames;
  state_.shared.std_random = StdRandom{};
  state_.title_started = false;
  kit.ReseedRandom();
  kit.SetColorKey(0, 255, 0);
  LoadScenes(kit);
}

// The title has no steps of its own: its logic is part of the loop.
SceneSteps* FrameLoop::StepsOf(Scene scene) const {
  switch (scene) {
    case Scene::SceneTitle:
      return nullptr;
    case Scene::SceneStory:
      return &scenes_.story;
    case Scene::SceneRun1:
    case Scene::SceneRun2:
    case Scene::SceneRun3:
      return &scenes_.run_stage;
    case Scene::SceneSwim:
      return &scenes_.swim_stage;
    case Scene::SceneBattle:
      return &scenes_.battle;
    case Scene::SceneEvent:
      return &scenes_.event_stage;
    case Scene::SceneEnding:
      return &scenes_.ending;
    case Scene::SceneGameOver:
      return &scenes_.game_over;
  }
  return nullptr;
}

void FrameLoop::HashState(StateHash& hash) const {
  hash.Add(static_cast<int32_t>(state_.scene));
  hash.Add(state_.shared.time_left);
  hash.Add(state_.shared.pad_state);
  hash.Add(state_.shared.std_random.State());
  hash.Add(state_.title_started);
  if (const SceneSteps* steps = StepsOf(state_.scene)) steps->HashState(hash);
}

}  // namespace ostravik
