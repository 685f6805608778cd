// Saving the canvas as a PNG file.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace ostravik {

// `pixels` is a 640 x 480 x8r8g8b8 picture. False, with one line on stderr, on failure.
bool SavePng(const uint32_t* pixels, const std::string& path);

// "ostravik-20260317-142501.png" for that local time.
std::string ScreenshotName(const std::tm& local_time);

}  // namespace ostravik
