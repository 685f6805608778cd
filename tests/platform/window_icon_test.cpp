// The window's icon, built into the program.
#include "platform/sdl/window/window_icon.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/sdl/window/window_icon_png.h"

namespace ostravik {
namespace {

TEST(WindowIconTest, IsTheDesktopIconsBadgeWithTheHeroOnIt) {
  // Without a built-in picture there is nothing to decode, so the test is skipped rather than
  // failed.
  if (WindowIconPng().empty()) GTEST_SKIP() << "this system gives the window its own icon";
  const SurfacePointer icon = WindowIcon();
  ASSERT_NE(icon, nullptr) << SDL_GetError();
  EXPECT_EQ(icon->w, icon->h);
  EXPECT_GE(icon->w, 32);
  // A fixed format puts alpha in the top byte, whatever layout the icon was decoded to.
  const SurfacePointer argb(SDL_ConvertSurfaceFormat(icon.get(), SDL_PIXELFORMAT_ARGB8888, 0),
                            SDL_FreeSurface);
  ASSERT_NE(argb, nullptr) << SDL_GetError();
  const auto pixel = [&argb](int x, int y) {
    // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels, not
    // by the width.
    return static_cast<const uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x];
  };
  const int last = argb->w - 1;
  // Rounded corners, clear; the badge and the figure on it, solid and in colour.
  for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
    EXPECT_EQ(pixel(x, y) >> 24, 0u) << x << "," << y;
  }
  EXPECT_EQ(pixel(argb->w / 2, argb->h / 2) >> 24, 0xFFu);
  std::set<uint32_t> colours;
  for (int y = 0; y < argb->h; ++y) {
    for (int x = 0; x < argb->w; ++x) colours.insert(pixel(x, y));
  }
  // A blank or flatly filled square would pass the alpha checks at best, but not this one.
  EXPECT_GE(colours.size(), 16u);
}

}  // namespace
}  // namespace ostravik
