// Saving the canvas as a PNG file.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace ostravik {

// `pixels` is a 640 x 480 x8r8g8b8 picture. False, with one line on stderr, on failure.
bool SavePng(const uint32_t* pixels, const std::string& path);

// "ostravik-20260317-142501-042.png" for that local time and millisecond.
std::string ScreenshotName(const std::tm& local_time, int millisecond);

// `name` in `folder` if no file has it yet, else the first free of
// "<stem>-2.png", "<stem>-3.png" and so on: a screenshot never replaces a file.
std::string FreeScreenshotPath(const std::string& folder, const std::string& name);

// Saves `pixels` in the current folder under a name of the local time (F12);
// the file's name, or empty, with one line on stderr, on failure.
std::string SaveTimedScreenshot(const uint32_t* pixels);

}  // namespace ostravik
