// Hurrying through the scenes that read no input: while the player holds B on
// a pad or Enter on the keyboard there, the game runs several frames for each
// one it shows. Every frame still runs whole, with its input, sounds and
// countdown, so the game and its recording are those of a game shown frame by
// frame; only fewer of the frames reach the screen.
#pragma once

#include "frame/loop/scene_chain.h"
#include "platform/kit.h"

namespace ostravik {

// Game frames run for each frame shown while hurrying.
inline constexpr int FastForwardFrames = 8;
// Button 2 is B on a pad, button 10 Enter on the keyboard (and Start on a
// pad, which pauses when pressed). No scene that follows one without input reads
// either: the running stage reads button 1, the title button 4.
inline constexpr PadBits FastForwardButtons = PadButton(2) | PadButton(10);

class FastForward {
 public:
  // After each frame: `ran` is the scene whose steps ran, `next` the one the
  // next frame runs, `pad` the input the frame read.
  void AfterFrame(Scene ran, Scene next, PadBits pad);
  // Whether the frame just run is to be shown. False for all but the last of
  // FastForwardFrames frames in a row while hurrying, and true at once for the
  // last frame before a scene that reads input.
  bool ShowsFrame() const { return unshown_ == 0; }

 private:
  int unshown_ = 0;  // frames run since the last one shown
};

}  // namespace ostravik
