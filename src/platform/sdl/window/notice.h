// A short line the kit shows for a moment after the player acts on the
// window (a screenshot, the volume, fullscreen). It is drawn over the picture
// on its way to the window, on a canvas of its own: the game's back buffer,
// its screenshots and its recordings never hold it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/image/canvas.h"
#include "platform/sdl/image/text.h"

namespace ostravik {

class Notice {
 public:
  static constexpr uint64_t ShownMs = 1200;

  void Show(std::string words, uint64_t now_ms);
  bool Visible(uint64_t now_ms) const { return !words_.empty() && now_ms < until_ms_; }
  // The words last shown, on view or not.
  const std::string& words() const { return words_; }
  // `picture` (640 x 480) with the notice over it, or `picture` itself when
  // none is on view.
  const uint32_t* Over(const uint32_t* picture, TextRenderer& text, uint64_t now_ms);

 private:
  std::string words_;
  uint64_t until_ms_ = 0;
  // Made for the first notice: most frames have none.
  std::unique_ptr<Canvas> canvas_;
};

}  // namespace ostravik
