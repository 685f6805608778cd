#include "scenes/story/ending.h"

#include "common/truncate.h"
#include "scenes/story/fade.h"

namespace ostravik {

void Ending::LoadEnding(Kit& kit, SharedState&) {
  PlaceHeroAtStart();
  // The hero and the pictures drawn over the back are keyed on green; the
  // back and the staff roll are drawn opaque, and black stays the key after.
  kit.SetColorKey(0, 255, 0);
  AddAnimation(kit, hero, "gra/kadori5.png", 3, 3, 1, 96, 96);
  camera = Camera{0.0f, 0.0f, 640.0f, 480.0f};
  stand_image = kit.LoadImageFile("gra/kadori0.png", 0);
  se_image = kit.LoadImageFile("gra/se.png", 0);
  end1_image = kit.LoadImageFile("gra/end1.png", 0);
  end2_image = kit.LoadImageFile("gra/end2.png", 0);
  end3_image = kit.LoadImageFile("gra/end3.png", 0);
  kit.SetColorKey(0, 0, 0);
  back_image = kit.LoadImageFile("gra/back.bmp", 0);
  staff_image = kit.LoadImageFile("gra/staff.png", 0);
  ending_music = kit.LoadSoundFile("sound/ending.mp3");
}

// Off screen to the left, running in; the animation is loaded after this.
void Ending::PlaceHeroAtStart() { PlaceRunner(hero, -100.0f, 420.0f, 10.0f, 1.05f); }

bool Ending::UpdateEnding(Kit& kit, SharedState&) {
  if (kit.IsSoundPlaying(ending_music) == 0) kit.StartSound(ending_music, PlayOnce, 1);
  if (ending_frame == EndingStopFrame) hero.speed = 0.0f;
  if (ending_frame == EndingLastFrame) {
    kit.HaltSound(ending_music);
    return true;
  }
  StepActor(hero);
  ending_frame += 1;
  return false;
}

void Ending::DrawEnding(Kit& kit, const SharedState&) {
  kit.BlitImage(0, 0, back_image, 0);
  // The tops of the friend's picture and of the hero's share the ground line.
  kit.BlitImage(532, 324, se_image, 1);
  DrawHero(kit);
  DrawPictures(kit);
  DrawStaffRoll(kit);
}

void Ending::DrawHero(Kit& kit) {
  if (ending_frame < EndingStopFrame) {
    DrawActor(kit, hero, camera);
    return;
  }
  kit.BlitImage(TruncToInt(hero.x - camera.x - hero.offset_x),
                TruncToInt(hero.y - camera.y - hero.offset_y), stand_image, 1);
}

void Ending::DrawPictures(Kit& kit) const {
  const ImageHandle pictures[3] = {end3_image, end1_image, end2_image};
  for (int i = 0; i < 3; ++i) {
    kit.SetBlend(BlendAlpha, FadeInOpacity(ending_frame, ending_picture_starts[i]));
    kit.BlitImage(0, 0, pictures[i], 1);
    kit.SetBlend(BlendNone, 0);
  }
}

void Ending::DrawStaffRoll(Kit& kit) const {
  // The roll fades in with the black box under it, so both share one opacity.
  kit.SetBlend(BlendAlpha, FadeInOpacity(ending_frame, StaffRollStart));
  kit.PaintBox(0, 0, 640, 480, PackColor(0, 0, 0), 1);
  kit.BlitImage(0, (StaffRollTopFrame - ending_frame) * StaffRollSpeed, staff_image, 0);
  kit.SetBlend(BlendNone, 0);
}

}  // namespace ostravik
