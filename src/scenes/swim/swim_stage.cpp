#include "scenes/swim/swim_stage.h"

namespace ostravik {

void SwimStage::HashState(StateHash& hash) const {
  camera.HashState(hash);
  hero.HashState(hash);
  for (const Particle& splash : splashes) splash.HashState(hash);
  hash.Add(sequence);
  hash.Add(seq_len);
  hash.Add(seq_pos);
  hash.Add(frames_per_command);
  hash.Add(seq_timer);
  hash.Add(correct_timer);
  hash.Add(miss_timer);
  hash.Add(held);
  hash.Add(held_before);
  hash.Add(pressed);
  hash.Add(hat);
  hash.Add(hat_before);
  hash.Add(frame);
  hash.Add(goal_reached);
  hash.Add(goal_frame);
  hash.Add(camera_lag);
}

}  // namespace ostravik
