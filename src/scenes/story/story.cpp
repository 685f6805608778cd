/*
 * Plays a timed slide show in which one frame count, reset on load and advanced by each unfinished
 * update, decides how opaque every page is.
 */
#include "scenes/story/story.h"

#include "scenes/story/fade.h"

namespace ostravik {

void Story::LoadStory(Kit& kit, SharedState&) {
  story_frames = 0;
  for (int i = 0; i < StoryPageCount; ++i) {
    story_pages[i] = kit.LoadImageFile(story_page_files[i], 0);
  }
  story_music = kit.LoadSoundFile("sound/title.mp3");
}

bool Story::UpdateStory(Kit& kit, SharedState&) {
  if (kit.IsSoundPlaying(story_music) == 0) kit.StartSound(story_music, PlayOnce, 1);
  if (story_frames >= StoryLastFrame) {
    kit.HaltSound(story_music);
    return true;
  }
  story_frames += 1;
  return false;
}

void Story::DrawStory(Kit& kit, const SharedState&) {
  for (int i = 0; i < StoryPageCount; ++i) {
    // Pages that have not started get opacity 0, so all can be drawn each frame. At frame 730 the
    // third is at 30 * 255 / 60 = 127 over the second.
    kit.SetBlend(BlendAlpha, FadeInOpacity(story_frames, story_page_starts[i]));
    kit.BlitImage(0, 0, story_pages[i], 0);
    kit.SetBlend(BlendNone, 0);
  }
}

}  // namespace ostravik
