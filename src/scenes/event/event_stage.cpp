#include "scenes/event/event_stage.h"

#include <cstdio>

namespace ostravik {

namespace {

constexpr const char* scene_image_paths[EventTaskCount] = {"gra/kadori5.bmp", "gra/kadori6.bmp",
                                                           "gra/kadori7.bmp", "gra/kadori8.bmp"};
constexpr const char* button_icon_paths[4] = {"gra/ボタン1.png", "gra/ボタン2.png",
                                              "gra/ボタン3.png", "gra/ボタン4.png"};
constexpr const char* put_image_paths[PutCount] = {"gra/put.png",  "gra/put2.png", "gra/put3.png",
                                                   "gra/put4.png", "gra/put5.png", "gra/put6.png",
                                                   "gra/put7.png", "gra/put8.png"};

void LoadCheers(Kit& kit, ImageHandle (&cheers)[CheerCount]) {
  for (int i = 0; i < CheerCount; ++i) {
    char path[32];
    std::snprintf(path, sizeof path, "gra/cheer_%03d.bmp", i);
    cheers[i] = kit.LoadImageFile(path, 0);
  }
}

}  // namespace

void EventStage::LoadEventStage(Kit& kit, SharedState& shared) {
  task = TaskStroke;
  task_frames = 0;
  success_frames = 0;
  for (bool& done : task_done) done = false;
  stroke_meter = 0;
  praise_meter = 0;
  push_window = 0;

  // The stage draws nothing from this generator; the swimming stage's command
  // sequences, drawn later, depend on the seed.
  shared.std_random.Seed(kit.GetTickCount());

  // The ending's load step, just before this one, leaves the key black.
  for (int i = 0; i < EventTaskCount; ++i) {
    scene_images[i] = kit.LoadImageFile(scene_image_paths[i], 0);
  }
  for (int i = 0; i < 4; ++i) button_icons[i] = kit.LoadImageFile(button_icon_paths[i], 0);
  button11_icon = kit.LoadImageFile("gra/ボタン11.png", 0);
  button12_icon = kit.LoadImageFile("gra/ボタン12.png", 0);

  kit.SetColorKey(0, 255, 0);
  LoadCheers(kit, cheer_images);

  // Black stays the key for every image the game loads from here on.
  kit.SetColorKey(0, 0, 0);
  for (int i = 0; i < PutCount; ++i) put_images[i] = kit.LoadImageFile(put_image_paths[i], 0);
  stroke_prompt = kit.LoadImageFile("gra/nadero.png", 0);
  praise_prompt = kit.LoadImageFile("gra/homero.png", 0);
  push_prompt = kit.LoadImageFile("gra/ose.png", 0);

  event_music = kit.LoadSoundFile("sound/event.mp3");

  next_cheer = 0;
  stick_x = stick_y = stick_x_before = stick_y_before = 0;
  for (int i = 0; i < 4; ++i) buttons_held[i] = buttons_held_before[i] = false;
}

}  // namespace ostravik
