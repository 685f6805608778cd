// Lines the game hands the kit to show over its picture, such as the best
// run on the title. Like a notice they are drawn on the picture's way to the
// window, on a canvas of their own: the game's back buffer, its screenshots
// and its recordings never hold them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/image/canvas.h"
#include "platform/sdl/image/text.h"

namespace ostravik {

// How wide the font draws a UTF-8 text: 8 pixels a half-width character, 16
// a full-width one.
int TextWidth(const std::string& text);

class Overlay {
 public:
  void Show(std::vector<std::string> lines) { lines_ = std::move(lines); }
  const std::vector<std::string>& lines() const { return lines_; }
  // `picture` (640 x 480) with the lines in a panel at the top left (where a notice
  // shows over them for its moment), or
  // `picture` itself when there are none.
  const uint32_t* Over(const uint32_t* picture, TextRenderer& text);

 private:
  std::vector<std::string> lines_;
  // Made for the first lines: a run that keeps no best run shows none.
  std::unique_ptr<Canvas> canvas_;
};

}  // namespace ostravik
