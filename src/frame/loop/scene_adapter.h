// Runs a scene struct's own Load…, Update… and Draw… steps through the frame
// loop's scene interface.
#pragma once

#include "frame/loop/scene_steps.h"

namespace ostravik {

template <typename S, void (S::*LoadStep)(Kit&, SharedState&),
          bool (S::*UpdateStep)(Kit&, SharedState&), void (S::*DrawStep)(Kit&, const SharedState&)>
class SceneAdapter final : public SceneSteps {
 public:
  explicit SceneAdapter(S& scene) : scene_(scene) {}

  void Load(Kit& kit, SharedState& shared, int) override { (scene_.*LoadStep)(kit, shared); }
  bool Update(Kit& kit, SharedState& shared) override { return (scene_.*UpdateStep)(kit, shared); }
  void Draw(Kit& kit, const SharedState& shared) override { (scene_.*DrawStep)(kit, shared); }
  void HashState(StateHash& hash) const override { hash.Add(scene_); }
  void Reset() override { scene_ = S{}; }

 private:
  S& scene_;
};

}  // namespace ostravik
