/*
 * Turns the canvas's pixels into a PNG in the current folder. One clock-based name is built, moved
 * on to a free one if taken, and handed to the saving step, which writes a temporary file and
 * renames it. A failure is reported there, once, and reaches the caller only as an empty name.
 */
#include "platform/sdl/window/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/os/local_time.h"
#include "platform/os/utf8_path.h"
#include "platform/sdl/image/canvas.h"
#include "platform/sdl/report.h"

namespace ostravik {

bool SavePng(const uint32_t* pixels, const std::string& path) {
  // SDL only reads through the pointer while saving.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(pixels), Canvas::Width, Canvas::Height, 32, Canvas::Width * 4,
      SDL_PIXELFORMAT_RGB888);
  // The surface borrows `pixels` without copying them, so they must stay valid until it is freed;
  // freeing it leaves them alone.
  if (!surface) {
    ReportProblem(path, std::string("cannot save screenshot (") + SDL_GetError() + ")");
    return false;
  }
  // Written beside its place and renamed into it, so that `path` never holds
  // half a picture, whenever the game stops.
  const std::string partial = path + ".partial";
  const bool saved = IMG_SavePNG(surface, partial.c_str()) == 0;
  SDL_FreeSurface(surface);
  std::string problem;
  if (!saved) {
    problem = IMG_GetError();
  } else {
    // std::rename does not replace a file on Windows; the filesystem's rename does.
    std::error_code error;
    std::filesystem::rename(PathFromUtf8(partial), PathFromUtf8(path), error);
    if (error) problem = error.message();
  }
  if (problem.empty()) return true;
  // A failed removal is ignored, so that the report still names the first problem.
  std::error_code ignored;
  std::filesystem::remove(PathFromUtf8(partial), ignored);
  ReportProblem(path, "cannot save screenshot (" + problem + ")");
  return false;
}

std::string ScreenshotName(const std::tm& local_time, int millisecond) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local_time);
  char name[64];
  // The remainder keeps the last field at three digits: 1042 gives 042.
  std::snprintf(name, sizeof name, "ostravik-%s-%03d.png", stamp, millisecond % 1000);
  return name;
}

std::string FreeScreenshotPath(const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path wanted = fs::path(folder) / name;
  fs::path path = wanted;
  std::error_code error;
  // A symbolic link counts as taken even if its target is gone. A status that cannot be read
  // counts as free, which ends the loop.
  for (int counter = 2; fs::exists(fs::symlink_status(path, error)); ++counter) {
    // Each try starts from the wanted name, so suffixes do not pile up: a.png, a-2.png, then
    // a-3.png.
    path = wanted;
    path.replace_filename(wanted.stem().string() + "-" + std::to_string(counter) +
                          wanted.extension().string());
  }
  return path.string();
}

std::string SaveTimedScreenshot(const uint32_t* pixels) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto millisecond =
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000;
  const std::string path =
      FreeScreenshotPath(".", ScreenshotName(LocalTimeNow(), static_cast<int>(millisecond)));
  if (!SavePng(pixels, path)) return "";
  return std::filesystem::path(path).filename().string();
}

}  // namespace ostravik
