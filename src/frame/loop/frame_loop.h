// Start-up, the frame loop's step, the title, the scene chain and the
// countdown over the stages.
#pragma once

#include "common/shared_state.h"
#include "common/state_hash.h"
#include "frame/loop/fast_forward.h"
#include "frame/loop/scene_chain.h"
#include "frame/loop/scene_steps.h"
#include "frame/loop/time_display.h"
#include "platform/kit.h"

namespace ostravik {

// The frame loop's own state, as it is when the process starts.
struct FrameState {
  Scene scene = Scene::SceneTitle;  // the current scene
  SharedState shared;
  bool title_started = false;  // latched in the title frame in which button 4 is held
  SoundHandle title_music = 0;
  ImageHandle title_image = 0;
};

class FrameLoop {
 public:
  FrameLoop(FrameState& state, const SceneTable& scenes) : state_(state), scenes_(scenes) {}

  // Opens the window and loads everything; false when the kit cannot start,
  // in which case nothing after KitInit has run.
  bool StartUp(Kit& kit);

  // One frame is StartFrame, PlayScene, then the kit's PresentFrame, or its
  // EndUnshownFrame when ShowsFrame says no. Between the first two,
  // state().scene is the scene whose steps run in this frame and
  // state().shared.time_left the value its update step sees.
  void StartFrame(Kit& kit);
  void PlayScene(Kit& kit);
  // Whether the frame PlayScene just played is to be presented: not every one is
  // while the player fast-forwards a scene that reads no input.
  bool ShowsFrame() const { return fast_forward_.ShowsFrame(); }
  // Between frames: leaves the scene being played, its sounds halted, for
  // the title of a new play-through, as if the chain had come back to it.
  void ReturnToTitle(Kit& kit);

  // The frame loop's state, the game's generator and the current scene's own
  // state; not the handles, which depend on which asset files exist.
  void HashState(StateHash& hash) const;

  const FrameState& state() const { return state_; }

 private:
  void StepScene(Kit& kit, Scene scene);
  void StepTitle(Kit& kit);
  void LoadScenes(Kit& kit);
  void StartPlayThrough(Kit& kit);
  SceneSteps* StepsOf(Scene scene) const;

  FrameState& state_;
  SceneTable scenes_;
  // How frames are shown, not what happens in them: no part of the hashed state.
  FastForward fast_forward_;
};

}  // namespace ostravik
