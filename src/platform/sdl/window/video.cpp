/*
 * Brings up SDL's video and controller subsystems as one set, checking for a usable display both
 * before and after, and settles how the window opens by merging three sources of wishes. A flag
 * records that the subsystems are up, so stopping is harmless when repeated or when nothing
 * started.
 */
#include "platform/sdl/window/video.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/os/display.h"
#include "platform/sdl/report.h"

namespace ostravik {
namespace {

constexpr Uint32 Subsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK;

void CannotShow(const std::string& why) {
  ReportProblem("display", why + "; run with --headless to play without a window");
}

}  // namespace

bool Video::Start() {
  if (const std::string why = WhyNoDisplay(); !why.empty()) {
    CannotShow(why);
    return false;
  }
  if (SDL_InitSubSystem(Subsystems) != 0) {
    CannotShow(std::string("cannot start (") + SDL_GetError() + ")");
    return false;
  }
  // Set before the driver is checked, so that Stop also shuts down a start that is refused below.
  started_ = true;
  // Without a display SDL quietly picks a driver that shows nothing.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") {
    CannotShow("cannot connect to a display");
    return false;
  }
  return true;
}

void Video::Stop() {
  if (started_) SDL_QuitSubSystem(Subsystems);
  started_ = false;
}

bool OpenWindow(Window& window, const std::string& title, const KitOptions& options, bool windowed,
                const Settings& settings) {
  const bool fullscreen = options.fullscreen || !windowed || settings.fullscreen;
  const int scale = options.scale > 0 ? options.scale : settings.scale;
  // A scale of 2 on the command line drops a remembered 1000 x 700, and the window asks for 1280 x
  // 960.
  const std::optional<WindowSize> size = options.scale > 0 ? std::nullopt : settings.size;
  return window.Open(title, fullscreen, scale, size);
}

}  // namespace ostravik
