// The five story pages shown between the title and the first run.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/shared_state.h"
#include "platform/kit.h"

namespace ostravik {

constexpr int StoryPageCount = 5;
// The pages in drawing order: the third one drawn is the file numbered 5.
constexpr const char* story_page_files[StoryPageCount] = {
    "gra/story1.png", "gra/story2.png", "gra/story5.png", "gra/story3.png", "gra/story4.png"};
// Frame at which each page starts to fade in over the ones before it.
constexpr int32_t story_page_starts[StoryPageCount] = {0, 300, 700, 900, 1100};
// The update that finds this count finishes the scene.
constexpr int32_t StoryLastFrame = 1400;

struct Story {
  ImageHandle story_pages[StoryPageCount] = {};
  int32_t story_frames = 0;
  // Our own handle of the title tune, apart from the title screen's.
  SoundHandle story_music = 0;

  void LoadStory(Kit& kit, SharedState& shared);
  bool UpdateStory(Kit& kit, SharedState& shared);
  void DrawStory(Kit& kit, const SharedState& shared);

  auto HashedFields() const { return std::tie(story_frames); }
  auto UnhashedFields() const { return std::tie(story_pages, story_music); }
};

}  // namespace ostravik
