#include "frame/loop/frame_loop.h"

namespace ostravik {

namespace {

constexpr PadBits TitleStartButton = PadButton(4);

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

// In the order of Steps, which decides the colour keys.
void FrameLoop::LoadScenes(Kit& kit) {
  for (SceneSteps& steps : scenes_) steps.Load(kit, state_.shared, 0);
}

void FrameLoop::StartFrame(Kit& kit) {
  kit.ClearBackBuffer();
  state_.shared.pad_state = kit.ReadPadButtons(1);
  if (state_.shared.time_left < 1) {
    state_.shared.time_left = CountdownFrames;
    state_.scene = Scene::SceneGameOver;
    StepsOf(state_.scene)->Load(kit, state_.shared, 0);
  }
}

void FrameLoop::PlayScene(Kit& kit) {
  const Scene played = state_.scene;
  StepScene(kit, played);
  fast_forward_.AfterFrame(played, state_.scene, state_.shared.pad_state);
}

void FrameLoop::StepScene(Kit& kit, Scene scene) {
  SceneSteps* const steps = StepsOf(scene);
  if (steps == nullptr) {
    StepTitle(kit);
    return;
  }
  const SceneRow& row = RowOf(scene);
  SharedState& shared = state_.shared;
  const bool finished = steps->Update(kit, shared);
  if (finished) {
    if (row.successor_variant != NoReload) {
      StepsOf(row.successor)->Load(kit, shared, row.successor_variant);
    }
    state_.scene = row.successor;
  }
  if (row.stage) --shared.time_left;
  steps->Draw(kit, shared);
  if (row.stage) DrawTimeLeft(kit, shared.time_left);
  // After the finishing scene's last draw, so that it still shows its own state.
  if (finished && state_.scene == Scene::SceneTitle) StartPlayThrough(kit);
}

void FrameLoop::StepTitle(Kit& kit) {
  if (kit.IsSoundPlaying(state_.title_music) == 0) {
    kit.StartSound(state_.title_music, PlayOnce, 1);
  }
  if ((state_.shared.pad_state & TitleStartButton) != 0) {
    kit.HaltSound(state_.title_music);
    state_.title_started = true;
  }
  if (state_.title_started) state_.scene = RowOf(Scene::SceneTitle).successor;
  kit.BlitImage(0, 0, state_.title_image, 1);
}

void FrameLoop::ReturnToTitle(Kit& kit) {
  kit.HaltAllSounds();
  state_.scene = Scene::SceneTitle;
  StartPlayThrough(kit);
}

// Every return to the title begins a new play-through from the state of the
// process start: both generators are where a new process has them, so under
// a fixed seed the same input plays the second pass exactly like the first.
// The colour key is set as at start-up so that every picture is keyed as it
// was then.
void FrameLoop::StartPlayThrough(Kit& kit) {
  for (SceneSteps& steps : scenes_) steps.Reset();
  state_.shared.time_left = CountdownFrames;
  state_.shared.std_random = StdRandom{};
  state_.title_started = false;
  kit.ReseedRandom();
  kit.SetColorKey(0, 255, 0);
  LoadScenes(kit);
}

// The title has no steps of its own: its logic is part of the loop.
SceneSteps* FrameLoop::StepsOf(Scene scene) const {
  const Steps steps = RowOf(scene).steps;
  if (steps == Steps::None) return nullptr;
  return &scenes_[static_cast<size_t>(steps)].get();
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
