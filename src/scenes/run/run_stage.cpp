#include "scenes/run/run_stage.h"

namespace ostravik {

namespace {

constexpr int32_t FinalRunVariant = 1;

// Sets only what every puff shares; the spawn fills in the rest, and a
// record keeps whatever else its previous life left in it.
void PrepareDust(Kit& kit, ParticlePool& dust, ImageHandle image) {
  int width = 0;
  int height = 0;
  kit.QueryImageSize(image, &width, &height);
  for (Particle& puff : dust) {
    puff.image = image;
    puff.pivot_x = static_cast<float>(width) * 0.5f;
    puff.pivot_y = static_cast<float>(height) * 0.5f;
    puff.grow = 0.02f;
    puff.gravity = -0.1f;
    puff.drag = 1.2f;
    puff.active = false;
  }
}

}  // namespace

// The load order matters: each image takes the colour key in force when it
// loads, and this step leaves the key to whoever ran before it.
void RunStage::LoadRunStage(Kit& kit, SharedState&, int variant) {
  PlaceRunner(hero, 0.0f, 420.0f, 0.0f, 1.01f);  // feet on the line y 420
  const char* sheet = "gra/kadori1.png";
  if (variant == FinalRunVariant) {
    goal_distance = 50000;
    sheet = "gra/kadori5.png";
  }
  AddAnimation(kit, hero, sheet, 3, 3, 1, 96, 96);

  camera = Camera{0.0f, 0.0f, 640.0f, 480.0f};
  button_held = 0;
  button_held_before = 0;

  near_image = kit.LoadImageFile("gra/荒野.png", 0);
  far_image = kit.LoadImageFile("gra/荒野bk.png", 0);
  sky_image = kit.LoadImageFile("gra/BG_sky.png", 0);
  near_width = ImageWidth(kit, near_image);
  far_width = ImageWidth(kit, far_image);

  mash_image = kit.LoadImageFile("gra/renda.png", 0);
  button_icon = kit.LoadImageFile("gra/ボタン1.png", 0);
  gauge_image = kit.LoadImageFile("gra/taco_base.png", 0);
  needle_image = kit.LoadImageFile("gra/taco_pointer.png", 0);
  overlay_alpha = 255;
  camera_lag = 0;
  dust_image = kit.LoadImageFile("gra/dust.png", 0);

  PrepareDust(kit, dust, dust_image);
  run_music = kit.LoadSoundFile("sound/run.mp3");
  frame = 0;
  goal_reached = false;
}

}  // namespace ostravik
