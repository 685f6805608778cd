// The kit's pause screen: the last presented picture dimmed, "一時停止 /
// PAUSED", the controls, the master volume and the assists with their keys. It is drawn on a canvas
// of its own, so the game's back buffer never holds it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/kit_options.h"
#include "platform/sdl/image/canvas.h"
#include "platform/sdl/image/text.h"
#include "platform/sdl/input/keyboard_layout.h"
#include "platform/sdl/sound/master_volume.h"

namespace ostravik {

// The keys that fast-forward the story (buttons 2 and 10) as `layout` has
// them, then the pad's B (its Start pauses instead): "V, Enter or pad B
// (hold)" by default. As many keys as the panel has room for, in scan-code order.
std::string FastForwardKeys(const KeyboardLayout& layout);

class PauseScreen {
 public:
  // The keyboard as the player has it, for the keys the screen names.
  explicit PauseScreen(const KeyboardLayout& layout);
  // `picture` is 640 x 480 as the canvas holds it; `sound_off` says the run
  // has no sound at all (--mute), whatever the volume.
  const uint32_t* Compose(const uint32_t* picture, TextRenderer& text, const MasterVolume& volume,
                          bool sound_off, const Assists& assists);

 private:
  void DrawVolume(TextRenderer& text, const MasterVolume& volume, bool sound_off);
  void DrawAssists(TextRenderer& text, const Assists& assists);

  std::string fast_forward_keys_;
  // Made the first time the game pauses: most runs never do.
  std::unique_ptr<Canvas> canvas_;
};

}  // namespace ostravik
