#include "frame/app/autoplay/autoplay_input.h"

namespace ostravik {

FrameInput AutoplayInput::Next() {
  const Scene scene = game_.frame.scene;
  if (scene != Scene::SceneTitle) left_title_ = true;
  if (scene == Scene::SceneTitle && left_title_) back_at_title_ = true;
  // The last frame of a single pass leaves the title waiting, as a recording
  // of the play should end.
  if (one_pass_ && back_at_title_) return {};
  return player_.Decide(game_);
}

}  // namespace ostravik
