// SDL's video, with the controllers that come with it: started for a window,
// and refused, with one line on stderr saying how to play without one, where
// there is no display to show it on. Then the window, as the player asked.
#pragma once

#include <string>

#include "platform/kit_options.h"
#include "platform/sdl/settings/settings.h"
#include "platform/sdl/window/window.h"

namespace ostravik {

class Video {
 public:
  Video() = default;
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;
  ~Video() { Stop(); }

  bool Start();
  void Stop();

 private:
  bool started_ = false;
};

// Opens `window` as the command line, the game (`windowed` or not) and the
// settings ask: the command line's options win over the settings for their run.
bool OpenWindow(Window& window, const std::string& title, const KitOptions& options, bool windowed,
                const Settings& settings);

}  // namespace ostravik
