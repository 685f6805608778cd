// The seam between the frame loop and the scenes: the loop runs every scene's
// load, update and draw steps through this interface alone, so it can be
// driven by stand-in scenes as well as by the real ones.
#pragma once

#include <array>
#include <functional>

#include "common/shared_state.h"
#include "common/state_hash.h"
#include "frame/loop/scene_chain.h"
#include "platform/kit.h"

namespace ostravik {

class SceneSteps {
 public:
  virtual ~SceneSteps() = default;

  // Loads the scene's images and sounds and puts its state at its start.
  // Only the running stage reads the variant.
  virtual void Load(Kit& kit, SharedState& shared, int variant) = 0;
  // Advances the scene by one frame; true when it has finished.
  virtual bool Update(Kit& kit, SharedState& shared) = 0;
  virtual void Draw(Kit& kit, const SharedState& shared) = 0;
  virtual void HashState(StateHash& hash) const = 0;
  // Puts the scene's state back to what it was when the process started.
  virtual void Reset() = 0;
};

// The steps the frame loop runs, in the order of Steps. The three running
// scenes share one.
using SceneTable = std::array<std::reference_wrapper<SceneSteps>, StepsCount>;

}  // namespace ostravik
