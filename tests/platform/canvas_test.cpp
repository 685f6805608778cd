// Drawing on the real canvas, checked pixel by pixel.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <numbers>
#include <tuple>

#include "fixtures.h"

namespace ostravik::testing {
namespace {

// Plain 24-bit colours as the canvas gives them back. Pixels written to picture files need an
// alpha as well, hence Opaque | Red and the like.
constexpr Color Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF;
constexpr Color Black = 0x000000;

using CanvasTest = KitTest;

TEST_F(CanvasTest, EachImageKeepsTheColourKeyOfItsLoad) {
  WritePng(folder / "two.png", 2, 1, {Opaque | Red, Opaque | Green});
  // The key in force at the load is the one that counts: setting green for the second load must
  // not change what red_keyed clears.
  kit->SetColorKey(255, 0, 0);
  const ImageHandle red_keyed = kit->LoadImageFile("two.png", 0);
  kit->SetColorKey(0, 255, 0);
  const ImageHandle green_keyed = kit->LoadImageFile("two.png", 0);

  ClearTo(Blue);
  // The same red and green pair is drawn on two rows. The upper one loses its red pixel and the
  // lower one its green, and the blue canvas shows in their place.
  kit->BlitImage(0, 0, red_keyed, 1);
  kit->BlitImage(0, 1, green_keyed, 1);
  EXPECT_EQ(Pixel(0, 0), Blue);
  EXPECT_EQ(Pixel(1, 0), Green);
  EXPECT_EQ(Pixel(0, 1), Red);
  EXPECT_EQ(Pixel(1, 1), Blue);
}

TEST_F(CanvasTest, LoadsOfOneFileDecodeOnceAndKeepTheirOwnKey) {
  WritePng(folder / "sheet.png", 4, 2, std::vector<uint32_t>(8, Opaque | Red));
  // These 51 loads, the cells and the two loads further down all name one file, yet the decode
  // count must end at 1.
  for (int i = 0; i < 51; ++i) EXPECT_NE(kit->LoadImageFile("sheet.png", 1), -1);
  ImageHandle cells[2];
  EXPECT_EQ(kit->LoadImageCells("sheet.png", 2, 2, 1, 2, 2, cells, 0), 0);
  kit->SetColorKey(1, 2, 3);  // not in the picture
  const ImageHandle unkeyed = kit->LoadImageFile("sheet.png", 1);
  kit->SetColorKey(255, 0, 0);
  const ImageHandle keyed = kit->LoadImageFile("sheet.png", 1);
  EXPECT_EQ(kit->images().decodes(), 1);
  ClearTo(Blue);
  kit->BlitImage(0, 0, unkeyed, 1);
  kit->BlitImage(10, 0, keyed, 1);
  kit->BlitImage(20, 0, cells[1], 1);
  EXPECT_EQ(Pixel(3, 1), Red);
  // With red as its key the whole picture is clear, so the draw at x 10 leaves the canvas blue,
  // while the unkeyed load of the same pixels shows red.
  EXPECT_EQ(Pixel(13, 1), Blue);
  EXPECT_EQ(Pixel(21, 1), Red);
}

// Pictures whose clear pixels all match are kept trimmed to their visible
// box (and, when the rest is opaque, without a straight copy); clear pixels
// of two kinds keep the whole picture. All must draw alike in every way.
struct TrimCase {
  const char* name;
  std::function<void(Kit&, ImageHandle)> draw;
};

class TrimTest : public KitTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(TrimTest, TrimmedPicturesDrawLikeWholeOnes) {
  // Both kinds of clear pixel have the colour 0x00FF00, one through alpha 0 and one as the key. An
  // opaque draw shows that colour for either kind, so all three files can be held to the same
  // result.
  constexpr uint32_t Clear = 0x0000FF00, Keyed = Opaque | Green;
  // The first value leaves one blended pixel in the middle; the second makes the whole middle
  // opaque.
  for (const uint32_t half : {0x80FFFFFFu, Opaque | White}) {
    // 6 x 5 with a 2 x 2 middle at (2, 1), asymmetric so that a mirror shows.
    auto picture = [&](uint32_t border, uint32_t odd_corner) {
      std::vector<uint32_t> argb(30, border);
      argb[0] = odd_corner;
      // In a row of 6, index 8 is (2, 1), 9 is (3, 1), 14 is (2, 2) and 15 is (3, 2).
      argb[8] = Opaque | Red, argb[9] = half, argb[14] = Opaque | 0x123456, argb[15] = Opaque | Red;
      return argb;
    };
    WritePng(folder / "clear.png", 6, 5, picture(Clear, Clear));
    WritePng(folder / "keyed.png", 6, 5, picture(Keyed, Keyed));
    WritePng(folder / "whole.png", 6, 5, picture(Clear, Keyed));
    kit->SetColorKey(0, 255, 0);
    // The picture with two kinds of clear pixel is kept whole, so its drawing serves as the
    // reference for the two trimmed ones.
    const ImageHandle whole = kit->LoadImageFile("whole.png", 0);
    ClearTo(Blue);
    GetParam().draw(*kit, whole);
    const auto expected = Snapshot();
    // The comma clears the canvas first and then takes the snapshot. Without this check a case
    // that drew nothing would pass for all three pictures.
    EXPECT_NE(expected, (ClearTo(Blue), Snapshot())) << "draws nothing";
    for (const char* file : {"clear.png", "keyed.png"}) {
      const ImageHandle trimmed = kit->LoadImageFile(file, 0);
      // Makes sure the picture really was trimmed; two whole pictures would agree without testing
      // anything.
      ASSERT_TRUE(kit->images().Find(trimmed)->trimmed()) << file;
      ClearTo(Blue);
      GetParam().draw(*kit, trimmed);
      EXPECT_EQ(Snapshot(), expected) << file << " half " << std::hex << half;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrimTest,
    ::testing::Values(
        TrimCase{"transparent", [](Kit& k, ImageHandle i) { k.BlitImage(30, 20, i, 1); }},
        TrimCase{"opaque", [](Kit& k, ImageHandle i) { k.BlitImage(30, 20, i, 0); }},
        TrimCase{"opaque_off_the_edge", [](Kit& k, ImageHandle i) { k.BlitImage(-3, -2, i, 0); }},
        TrimCase{"opaque_at_half",
                 [](Kit& k, ImageHandle i) {
                   // The blend is set before the blit because it applies to the draws that come
                   // after it.
                   k.SetBlend(BlendAlpha, 128);
                   k.BlitImage(30, 20, i, 0);
                 }},
        TrimCase{"transparent_at_half",
                 [](Kit& k, ImageHandle i) {
                   k.SetBlend(BlendAlpha, 128);
                   k.BlitImage(30, 20, i, 1);
                 }},
        TrimCase{"mirrored", [](Kit& k, ImageHandle i) { k.BlitImageMirrored(30, 20, i, 1); }},
        TrimCase{"mirrored_opaque",
                 [](Kit& k, ImageHandle i) { k.BlitImageMirrored(30, 20, i, 0); }},
        TrimCase{
            "pivot_unturned",
            [](Kit& k, ImageHandle i) { k.BlitImagePivoted(30, 20, 1, 2, 1.0, 0.0, i, 1, 0); }},
        TrimCase{"turned_scaled",
                 [](Kit& k, ImageHandle i) { k.BlitImageRotated(30, 20, 2.3, 0.5, i, 1, 0); }},
        TrimCase{"turned_scaled_opaque_mirrored",
                 [](Kit& k, ImageHandle i) { k.BlitImageRotated(30, 20, 2.3, 0.5, i, 0, 1); }},
        TrimCase{"quarter_turn_opaque",
                 [](Kit& k, ImageHandle i) {
                   k.BlitImageRotated(30, 20, 1.0, std::numbers::pi / 2, i, 0, 0);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Straight ARGB pixels premultiplied as pixman wants them.
std::vector<uint32_t> Premultiplied(const std::vector<uint32_t>& argb) {
  std::vector<uint32_t> premultiplied(argb.size());
  for (size_t i = 0; i < argb.size(); ++i) {
    const uint32_t a = argb[i] >> 24;
    premultiplied[i] = a << 24;
    for (const int shift : {16, 8, 0}) {
      // Adding 127 before the division rounds to the nearest value: a channel of 1 at alpha 128
      // gives (128 + 127) / 255 = 1, where plain division would give 0. The division is done
      // before the shift.
      premultiplied[i] |= (((argb[i] >> shift) & 0xFF) * a + 127) / 255 << shift;
    }
  }
  return premultiplied;
}

// A plain draw at full opacity must give exactly what pixman's OVER gives:
// every alpha over many colours, clipped on every side.
TEST_F(CanvasTest, PlainDrawsBlendExactlyAsPixman) {
  std::vector<uint32_t> argb(256 * 258);
  for (uint32_t y = 0; y < 258; ++y) {
    for (uint32_t x = 0; x < 256; ++x) {
      // The first and last rows clear, so that the picture keeps its size;
      // odd rows one long blend, even ones broken into short segments.
      const uint32_t alpha = y == 0 || y == 257 ? 0 : y % 2 == 0 && (x + y) % 16 == 0 ? 255 : x;
      argb[y * 256 + x] = alpha << 24 | y << 16 | (255 - y) << 8 | ((x * 7 + y * 13) & 0xFF);
    }
  }
  WritePng(folder / "alphas.png", 256, 258, argb);
  std::vector<uint32_t> noise(640 * 480);
  for (size_t i = 0; i < noise.size(); ++i) {
    // Multiplying by a large odd number scatters the colours but gives the same ones on every run.
    // A varied background makes an error that depends on the pixel underneath show up.
    noise[i] = Opaque | static_cast<uint32_t>(i * 2654435761u);
  }
  WritePng(folder / "noise.png", 640, 480, noise);
  // No pixel of the alphas picture has this colour, so the key clears nothing. It must not,
  // because pixman knows of no key and the results would part.
  kit->SetColorKey(1, 2, 3);
  const ImageHandle alphas = kit->LoadImageFile("alphas.png", 0);
  const ImageHandle background = kit->LoadImageFile("noise.png", 0);

  std::vector<uint32_t> premultiplied = Premultiplied(argb);
  // The pixman image works on the vector's own memory, so premultiplied has to outlive it. The
  // last argument is the row length in bytes.
  const PixmanImage source(
      pixman_image_create_bits(PIXMAN_a8r8g8b8, 256, 258, premultiplied.data(), 256 * 4));
  // Every draw goes by the picture's segments, found when it was decoded.
  for (const auto& [x, y] : {std::pair{640, 0}, std::pair{100, 100}, std::pair{-100, -50},
                             std::pair{500, 300}, std::pair{-300, 0}}) {
    kit->BlitImage(0, 0, background, 0);
    // Copied after the background is drawn, so that pixman and the canvas blend over the very same
    // pixels.
    std::vector<uint32_t> expected(kit->canvas().pixels(), kit->canvas().pixels() + 640 * 480);
    const PixmanImage target(
        pixman_image_create_bits(PIXMAN_x8r8g8b8, 640, 480, expected.data(), 640 * 4));
    // At x 640 and at x -300 the 256-pixel-wide picture lies wholly off the canvas, and both sides
    // must leave the background as it was.
    pixman_image_composite32(PIXMAN_OP_OVER, source.get(), nullptr, target.get(), 0, 0, 0, 0, x, y,
                             256, 258);
    // The top byte of an x8r8g8b8 pixel carries no colour, so it is cleared before the comparison.
    for (uint32_t& pixel : expected) pixel &= 0xFFFFFF;
    kit->BlitImage(x, y, alphas, 1);
    EXPECT_EQ(Snapshot(), expected) << x << "," << y;
  }
  // Confirms that the picture has segments, so that the draws above could go by them.
  EXPECT_NE(kit->images().Find(alphas)->Segments(), nullptr);
}

// A cut picture is drawn by its visible segments; the same pixels as a whole
// picture without segments are drawn by pixman. Both must give the same canvas,
// mirrored too, clipped on every side.
TEST(CanvasSegmentsTest, DrawsByVisibleSegmentsMatchPixman) {
  constexpr int PictureWidth = 37, PictureHeight = 23;
  std::vector<uint32_t> argb(PictureWidth * PictureHeight, 0);  // a clear border: trimmed
  for (uint32_t y = 2; y < 21; ++y) {
    for (uint32_t x = 3; x < 35; ++x) {
      // Opaque, clear, blended and opaque again along each row.
      const uint32_t alpha = x < 10 || x >= 30 ? 255 : x < 12 ? 0 : 1 + (x * 13 + y * 7) % 254;
      argb[y * PictureWidth + x] = alpha << 24 | (x * 6) << 16 | (y * 11) << 8 | ((x * y) & 0xFF);
    }
  }
  ColourSet colours;
  bool key_seen = false;
  const std::shared_ptr<Picture> with_segments = CutPicture(
      argb.data(), PictureWidth, PictureWidth, PictureHeight, 0x010203, colours, key_seen);
  ASSERT_TRUE(with_segments->trimmed());
  ASSERT_NE(with_segments->Segments(), nullptr);
  // Given the same pixels with a box that covers the whole picture and no cutting, so it has no
  // segments and serves as the other side of the comparison.
  Picture without_segments(PictureWidth, PictureHeight, Box{0, 0, PictureWidth, PictureHeight}, 0,
                           argb, Premultiplied(argb));
  ASSERT_EQ(without_segments.Segments(), nullptr);

  std::vector<uint32_t> noise(Canvas::Width * Canvas::Height);
  for (size_t i = 0; i < noise.size(); ++i) {
    noise[i] = Opaque | static_cast<uint32_t>(i * 2654435761u);
  }
  Picture background(Canvas::Width, Canvas::Height, Box{0, 0, Canvas::Width, Canvas::Height}, 0,
                     noise, {});
  struct Draw {
    int x, y;
    bool pivoted;  // else a plain draw
    double px = 0, py = 0;
    bool mirrored = false;
  };
  // The positions cross the left and top edges and the right and bottom ones. At x -30 only the
  // last 7 columns of the mirrored picture are on the canvas; its visible columns 3 to 6 land at x
  // 3 down to 0, so something is still drawn.
  const Draw draws[] = {
      {100, 100, false},
      {-10, -5, false},
      {620, 470, false},
      {100, 100, true, 0, 0, true},
      {-10, -5, true, 0, 0, true},
      {620, 470, true, 0, 0, true},
      {-30, 0, true, 0, 0, true},
      {50, 60, true, 5, -3, true},
      {3, 70, true, PictureWidth / 2, PictureHeight / 2, true},
  };
  Canvas by_pixman, by_segments;
  for (const Draw& draw : draws) {
    std::vector<uint32_t> shots[2];
    for (auto [canvas, picture, shot] :
         {std::tuple{&by_pixman, &without_segments, &shots[0]},
          std::tuple{&by_segments, with_segments.get(), &shots[1]}}) {
      // The opaque background covers the whole canvas and so wipes out the draw before; each
      // comparison starts from the same pixels.
      canvas->Blit(background, 0, 0, false);
      if (draw.pivoted) {
        // Scale 1 and angle 0 with the mirror flag: only the mirroring and the pivot offset set
        // this apart from the plain draw below.
        canvas->BlitPivoted(*picture, draw.x, draw.y, draw.px, draw.py, 1.0, 0.0, true,
                            draw.mirrored);
      } else {
        canvas->Blit(*picture, draw.x, draw.y, true);
      }
      shot->assign(canvas->pixels(), canvas->pixels() + noise.size());
    }
    EXPECT_EQ(shots[0], shots[1]) << "at " << draw.x << "," << draw.y;
    EXPECT_NE(shots[1], noise) << "at " << draw.x << "," << draw.y << " draws nothing";
  }
}

// A palette picture is drawn by the spans of its rows; pixman's own OVER of
// the same indices must give the same canvas, clipped on every side. Rows
// hold long gaps (spans split), short ones (kept inside a span), dither, and
// nothing at all; the key clears a second index.
TEST(CanvasSpansTest, PaletteDrawsBySpansMatchPixman) {
  constexpr int PictureWidth = 150, PictureHeight = 40;
  uint32_t argb[256] = {};
  // The product is shifted before Opaque is added, so the colour stays within the lower 24 bits.
  // Index 0 keeps the value 0 and is fully transparent.
  for (uint32_t i = 1; i < 256; ++i) argb[i] = Opaque | (i * 2654435761u >> 8);
  argb[7] = Opaque | 0x010203;  // the key's colour
  const std::shared_ptr<const Palette> palette = MakePalette(argb, 0x010203);
  std::vector<uint8_t> indices(PictureWidth * PictureHeight, 0);
  for (int y = 1; y < PictureHeight - 1; ++y) {
    // Rows 4, 13, 22 and 31 are left empty inside the picture, where trimming cannot take them
    // away.
    if (y % 9 == 4) continue;
    for (int x = 0; x < PictureWidth; ++x) {
      // Every other pixel from column 61 to 99 is set, which leaves gaps one pixel wide, or three
      // where a keyed pixel falls among them.
      const bool dither = x > 60 && x < 100 && (x + y) % 2 == 0;
      const bool shape = x < 5 || (x >= 45 && x < 50) || (x >= 56 && x < 58) || x >= 140;
      if (dither || shape) {
        // Every fifth column gets the keyed index 7. Elsewhere x + y is at least 2 and at most
        // 187, so the cast loses nothing and never makes the clear index 0.
        indices[y * PictureWidth + x] = static_cast<uint8_t>(x % 5 == 0 ? 7 : x + y);
      }
    }
  }
  ColourSet colours;
  bool key_seen = false;
  const std::shared_ptr<Picture> picture =
      CutIndexedPicture(indices.data(), PictureWidth, PictureWidth, PictureHeight, palette,
                        0x010203, colours, key_seen);
  ASSERT_NE(picture->Spans(), nullptr);
  // Keyed pixels at x 0, 45 and 140 are clear; the gaps of 6 and 3 join.
  const Box& box = picture->box();
  std::vector<std::pair<int, int>> row_one;
  // Rows and span starts count from the trimmed box and not from the picture, so box.top is taken
  // off and box.left added to get picture coordinates.
  for (const VisibleSpan& span : picture->Spans()->Row(1 - box.top)) {
    row_one.emplace_back(box.left + span.start, span.length);
  }
  // The middle span starts at 46 and is 54 long, so it ends at column 99, the last dithered pixel
  // of this row. The 41 clear columns on either side, 5 to 45 and 100 to 140, are long enough to
  // split the spans.
  EXPECT_EQ(row_one, (std::vector<std::pair<int, int>>{{1, 4}, {46, 54}, {141, 9}}));
  EXPECT_TRUE(picture->Spans()->Row(4 - box.top).empty());

  std::vector<uint32_t> noise(Canvas::Width * Canvas::Height);
  for (size_t i = 0; i < noise.size(); ++i) {
    noise[i] = Opaque | static_cast<uint32_t>(i * 2654435761u);
  }
  Picture background(Canvas::Width, Canvas::Height, Box{0, 0, Canvas::Width, Canvas::Height}, 0,
                     noise, {});
  Canvas canvas;
  for (const auto& [x, y] : {std::pair{100, 100}, std::pair{-70, -10}, std::pair{560, 460},
                             std::pair{-140, 0}, std::pair{630, 20}}) {
    std::vector<uint32_t> expected = noise;
    const PixmanImage target(pixman_image_create_bits(
        PIXMAN_x8r8g8b8, Canvas::Width, Canvas::Height, expected.data(), Canvas::Width * 4));
    // The premultiplied image holds only the trimmed box, so the box's offset is added to the
    // position to land where the canvas puts the whole picture.
    pixman_image_composite32(PIXMAN_OP_OVER, picture->premultiplied(), nullptr, target.get(), 0, 0,
                             0, 0, x + box.left, y + box.top, box.width, box.height);
    for (uint32_t& pixel : expected) pixel &= 0xFFFFFF;
    canvas.Blit(background, 0, 0, false);
    canvas.Blit(*picture, x, y, true);
    std::vector<uint32_t> drawn(canvas.pixels(), canvas.pixels() + noise.size());
    for (uint32_t& pixel : drawn) pixel &= 0xFFFFFF;
    EXPECT_EQ(drawn, expected) << "at " << x << "," << y;
    std::vector<uint32_t> plain = noise;
    for (uint32_t& pixel : plain) pixel &= 0xFFFFFF;
    // Both sides have lost their top byte by now, so a difference here means that some colour
    // really changed.
    EXPECT_NE(drawn, plain) << "at " << x << "," << y << " draws nothing";
  }
}

// A whole-canvas fill waits for the next draw; whatever comes next must see
// it, unless that draw hides every pixel of it.
TEST_F(CanvasTest, WholeCanvasFillsShowUnderEveryLaterDraw) {
  std::vector<uint32_t> full(640 * 480, Opaque | Red), holed = full;
  // The one clear pixel is at (7, 5), the place the two cases with a hole look at.
  holed[5 * 640 + 7] = 0;
  WritePng(folder / "full.png", 640, 480, full);
  WritePng(folder / "holed.png", 640, 480, holed);
  WritePng(folder / "dot.png", 1, 1, {Opaque | Green});
  kit->SetColorKey(1, 2, 3);
  const ImageHandle whole = kit->LoadImageFile("full.png", 0);
  const ImageHandle with_hole = kit->LoadImageFile("holed.png", 0);
  const ImageHandle dot = kit->LoadImageFile("dot.png", 0);
  // x and y name a pixel that the last draw leaves uncovered, except in the covering picture. It
  // shows the fill underneath, or 0 where an opaque draw paints the colour stored in the hole. The
  // picture drawn one pixel to the right leaves column 0 blue.
  struct Case {
    const char* name;
    std::function<void()> draw;
    int x, y;
    Color expected;
  } cases[] = {
      {"fill then a dot",
       [&] {
         kit->PaintBox(0, 0, 640, 480, White, 1);
         kit->BlitImage(3, 3, dot, 1);
       },
       4, 4, White},
      {"half a fill",
       [&] {
         // White at 128 over blue gives 0x80 in red and green and keeps blue at 0xFF, so this fill
         // must not hide what was there before it.
         kit->SetBlend(BlendAlpha, 128);
         kit->PaintBox(0, 0, 640, 480, White, 1);
       },
       9, 9, 0x8080FF},
      {"a box", [&] { kit->PaintBox(2, 2, 5, 5, White, 1); }, 9, 9, Blue},
      {"a turned dot", [&] { kit->BlitImageRotated(3, 3, 2.0, 0.3, dot, 1, 0); }, 9, 9, Blue},
      {"text", [&] { kit->PrintFormatted(100, 100, White, "%d", 8); }, 9, 9, Blue},
      {"covering picture", [&] { kit->BlitImage(0, 0, whole, 1); }, 9, 9, Red},
      {"picture with a hole", [&] { kit->BlitImage(0, 0, with_hole, 1); }, 7, 5, Blue},
      {"opaque picture with a hole", [&] { kit->BlitImage(0, 0, with_hole, 0); }, 7, 5, 0},
      {"picture off by one", [&] { kit->BlitImage(1, 0, whole, 1); }, 0, 9, Blue},
  };
  // Twice: the second time every picture draws by its visible segments.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      ClearTo(Blue);
      c.draw();
      // The half-opacity case leaves its blend set; without this the draws of the next case would
      // be translucent as well.
      kit->SetBlend(BlendNone, 0);
      EXPECT_EQ(Pixel(c.x, c.y), c.expected) << c.name << ", round " << round;
    }
  }
}

// Pixels: black (the key), white at half alpha, opaque red; over blue.
struct DrawCase {
  const char* name;
  bool transparent;
  int opacity;
  // At half opacity the half-transparent white counts for about a quarter, which lifts red and
  // green to 0x40; an opaque draw ignores its alpha and lifts them to 0x80. Red over blue becomes
  // 0x80007F in both.
  Color expected[3];
};

class DrawModeTest : public KitTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawModeTest, HonoursKeyAndAlphaOnlyWhenTransparent) {
  const DrawCase& c = GetParam();
  WritePng(folder / "mix.png", 3, 1, {Opaque | Black, 0x80FFFFFF, Opaque | Red});
  const ImageHandle image = kit->LoadImageFile("mix.png", 0);
  ClearTo(Blue);
  kit->SetBlend(BlendAlpha, c.opacity);
  kit->BlitImage(10, 10, image, c.transparent);
  // Compared with some tolerance, as the expected values are rounded.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ColorNear(Pixel(10 + i, 10), c.expected[i])) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawModeTest,
    ::testing::Values(DrawCase{"transparent", true, 255, {Blue, 0x8080FF, Red}},
                      // Opaque draws use the straight colours: half-transparent white stays white.
                      DrawCase{"opaque", false, 255, {Black, White, Red}},
                      DrawCase{"opaque_at_half", false, 128, {0x00007F, 0x8080FF, 0x80007F}},
                      DrawCase{"transparent_at_half", true, 128, {Blue, 0x4040FF, 0x80007F}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BlendCase {
  int mode;
  int parameter;
  Color expected;  // a red box over blue
};

class BlendClampTest : public KitTest, public ::testing::WithParamInterface<BlendCase> {};

// Opacity below 0 counts as 0 and leaves the blue canvas; above 255 it counts as 255 and gives
// plain red. With BlendNone the parameter has no effect: 10 still paints full red.
TEST_P(BlendClampTest, ClampsTheOpacity) {
  ClearTo(Blue);
  kit->SetBlend(GetParam().mode, GetParam().parameter);
  kit->PaintBox(0, 0, 4, 4, Red, 1);
  EXPECT_TRUE(ColorNear(Pixel(1, 1), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, BlendClampTest,
                         ::testing::Values(BlendCase{BlendAlpha, -4, Blue},
                                           BlendCase{BlendAlpha, 0, Blue},
                                           BlendCase{BlendAlpha, 300, Red},
                                           BlendCase{BlendAlpha, 255, Red},
                                           BlendCase{BlendNone, 10, Red}));

// The larger coordinate is left out: corners (2, 3) and (6, 5) paint columns 2 to 5 and rows 3 to
// 4, 8 pixels. The corners may come in either order, and equal x or equal y paints nothing.
struct BoxCase {
  int x1, y1, x2, y2;
  bool filled;
  int left, top, right, bottom;  // painted bounds, inclusive; count 0 when nothing
  int count;
};

class PaintBoxTest : public KitTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(PaintBoxTest, PaintsBetweenCornersWithoutRightAndBottomEdges) {
  const BoxCase& c = GetParam();
  ClearTo(Black);
  kit->PaintBox(c.x1, c.y1, c.x2, c.y2, White, c.filled);
  // Starting values beyond either end of the canvas, so that the first white pixel replaces all
  // four.
  int count = 0, left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (int y = 0; y < Canvas::Height; ++y) {
    for (int x = 0; x < Canvas::Width; ++x) {
      if (Pixel(x, y) != White) continue;
      ++count;
      left = std::min(left, x), top = std::min(top, y);
      right = std::max(right, x), bottom = std::max(bottom, y);
    }
  }
  EXPECT_EQ(count, c.count);
  // When nothing was painted the bounds still hold their starting values, so there is nothing to
  // compare.
  if (c.count > 0) {
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(bottom, c.bottom);
  }
}

// In the row from INT_MIN to INT_MAX a width taken as x2 - x1 would overflow an int; the box must
// still fill exactly the canvas.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaintBoxTest,
    ::testing::Values(
        BoxCase{2, 3, 6, 5, true, 2, 3, 5, 4, 8}, BoxCase{6, 5, 2, 3, true, 2, 3, 5, 4, 8},
        BoxCase{6, 3, 2, 5, true, 2, 3, 5, 4, 8}, BoxCase{4, 4, 4, 9, true, 0, 0, 0, 0, 0},
        BoxCase{4, 4, 9, 4, false, 0, 0, 0, 0, 0},
        // The outline of a 5 x 4 box: 14 pixels around an empty middle.
        BoxCase{2, 3, 7, 7, false, 2, 3, 6, 6, 14}, BoxCase{7, 7, 2, 3, false, 2, 3, 6, 6, 14},
        BoxCase{5, 5, 6, 6, false, 5, 5, 5, 5, 1},
        BoxCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX, true, 0, 0, 639, 479, 640 * 480},
        BoxCase{630, 470, 700, 500, true, 630, 470, 639, 479, 100}));

TEST_F(CanvasTest, TranslucentOutlineBlendsEveryPixelOnce) {
  ClearTo(Black);
  kit->SetBlend(BlendAlpha, 128);
  kit->PaintBox(2, 2, 6, 6, White, 0);
  const Color edge = Pixel(3, 2);
  EXPECT_TRUE(ColorNear(edge, 0x808080));
  // A corner belongs to two sides of the outline. Blended twice, white at 128 over black would
  // come to about 0xC0 there instead of the edge's 0x80.
  for (const auto& [x, y] : {std::pair{2, 2}, {5, 2}, {2, 5}, {5, 5}}) {
    EXPECT_EQ(Pixel(x, y), edge) << x << "," << y;
  }
  EXPECT_EQ(Pixel(3, 3), Black);
}

// A 4 x 3 picture with a different colour in every pixel, some of them half transparent.
std::vector<uint32_t> Asymmetric() {
  std::vector<uint32_t> pixels;
  for (uint32_t i = 0; i < 12; ++i) {
    // The half-transparent pixels are 0, 3, 6 and 9, which fall in columns 0 and 3, then 2, then
    // 1, so a mirrored or shifted row cannot pass for the right one.
    pixels.push_back((i % 3 == 0 ? 0x80000000 : Opaque) | (i * 0x151515 + 0x102030));
  }
  return pixels;
}

struct PivotCase {
  bool mirrored;
  bool transparent;
};

class PivotIdentityTest : public KitTest, public ::testing::WithParamInterface<PivotCase> {};

TEST_P(PivotIdentityTest, UnscaledUnturnedEqualsPlainBlitAtPivotOffset) {
  const auto [mirrored, transparent] = GetParam();
  WritePng(folder / "a.png", 4, 3, Asymmetric());
  const ImageHandle image = kit->LoadImageFile("a.png", 0);
  ClearTo(Blue);
  if (mirrored) {
    kit->BlitImageMirrored(49, 38, image, transparent);
  } else {
    kit->BlitImage(49, 38, image, transparent);
  }
  const auto plain = Snapshot();
  ClearTo(Blue);
  // Point (1, 2) of the picture is laid on (50, 40), so its top-left corner is at (49, 38), where
  // the plain draw was made. Mirroring flips the picture inside that rectangle and does not move
  // the pivot.
  kit->BlitImagePivoted(50, 40, 1, 2, 1.0, 0.0, image, transparent, mirrored);
  EXPECT_EQ(Snapshot(), plain);
  // The picture is 4 wide and covers columns 49 to 52. These three pixels show that it was drawn
  // and did not spill to either side.
  EXPECT_NE(Pixel(49, 38), Blue);
  EXPECT_EQ(Pixel(48, 38), Blue);
  EXPECT_EQ(Pixel(53, 38), Blue);
}

INSTANTIATE_TEST_SUITE_P(Cases, PivotIdentityTest,
                         ::testing::Values(PivotCase{false, false}, PivotCase{false, true},
                                           PivotCase{true, false}, PivotCase{true, true}));

TEST_F(CanvasTest, MirroredBlitFlipsWithinTheSameRectangle) {
  WritePng(folder / "a.png", 4, 3, Asymmetric());
  const ImageHandle image = kit->LoadImageFile("a.png", 0);
  ClearTo(Blue);
  kit->BlitImage(0, 0, image, 0);
  kit->BlitImageMirrored(10, 0, image, 0);
  for (int y = 0; y < 3; ++y) {
    // Column x of a picture 4 wide lands at 3 - x within the mirrored one, so the leftmost pixel
    // is found at 13.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(10 + 3 - x, y), Pixel(x, y)) << x << "," << y;
  }
}

// The offset is half the size in whole numbers: a width of 5 gives 10 - 2 = 8, a width of 4 gives
// 10 - 2 = 8, and a width of 1 stays on 10.
struct CentreCase {
  int width, height;
  int left, top;  // where the picture lands when centred on (10, 10)
};

class RotatedCentreTest : public KitTest, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(RotatedCentreTest, CentresOnHalfTheSizeInWholePixels) {
  const CentreCase& c = GetParam();
  WritePng(folder / "c.png", c.width, c.height,
           std::vector<uint32_t>(static_cast<size_t>(c.width * c.height), Opaque | Red));
  ClearTo(Blue);
  kit->BlitImageRotated(10, 10, 1.0, 0.0, kit->LoadImageFile("c.png", 0), 0, 0);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
      EXPECT_EQ(Pixel(x, y), inside ? Red : Blue) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RotatedCentreTest,
                         ::testing::Values(CentreCase{3, 3, 9, 9}, CentreCase{5, 3, 8, 9},
                                           CentreCase{4, 4, 8, 8}, CentreCase{1, 1, 10, 10}));

// The picture covers 9 to 11 both ways, so unturned the red pixel is at (11, 9). A positive
// quarter turn takes it to (11, 11), clockwise with y pointing down. In the mirrored case the
// mirror comes first: red goes to (9, 9) and is then turned to (11, 9); turning first would end at
// (9, 11).
struct TurnCase {
  double angle;
  bool mirrored;
  int red_x, red_y;  // where the top-right pixel of a 3 x 3 picture centred on (10, 10) lands
};

class QuarterTurnTest : public KitTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(QuarterTurnTest, TurnsClockwise) {
  const TurnCase& c = GetParam();
  std::vector<uint32_t> pixels(9, Opaque | Green);
  // Index 2 is the right end of the top row.
  pixels[2] = Opaque | Red;
  WritePng(folder / "t.png", 3, 3, pixels);
  ClearTo(Blue);
  kit->BlitImageRotated(10, 10, 1.0, c.angle, kit->LoadImageFile("t.png", 0), 0, c.mirrored);
  for (int y = 9; y <= 11; ++y) {
    for (int x = 9; x <= 11; ++x) {
      EXPECT_EQ(Pixel(x, y), x == c.red_x && y == c.red_y ? Red : Green) << x << "," << y;
    }
  }
  EXPECT_EQ(Pixel(8, 10), Blue);
  EXPECT_EQ(Pixel(12, 10), Blue);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarterTurnTest,
                         ::testing::Values(TurnCase{0.0, false, 11, 9},
                                           TurnCase{std::numbers::pi / 2, false, 11, 11},
                                           TurnCase{std::numbers::pi, false, 9, 11},
                                           TurnCase{-std::numbers::pi / 2, false, 9, 9},
                                           TurnCase{std::numbers::pi / 2, true, 11, 9}));

TEST_F(CanvasTest, ScaledOpaqueTurnLeavesTheCornersAlone) {
  WritePng(folder / "s.png", 4, 4, std::vector<uint32_t>(16, Opaque | Red));
  ClearTo(Blue);
  // The 4-pixel square becomes 40 wide, and its half diagonal is 20 times the root of 2, about
  // 28.3. The point 19 left and 19 up is 38 away counted along both axes, so it is outside the
  // turned square though inside its bounding box, and must stay blue even in an opaque draw.
  kit->BlitImageRotated(100, 100, 10.0, std::numbers::pi / 4, kit->LoadImageFile("s.png", 0), 0, 0);
  EXPECT_EQ(Pixel(100, 100), Red);
  EXPECT_EQ(Pixel(100, 100 - 27), Red);        // the turned square reaches 28 pixels up
  EXPECT_EQ(Pixel(100 - 19, 100 - 19), Blue);  // a corner of the bounding box
}

TEST_F(CanvasTest, DegenerateTransformsDrawNothing) {
  WritePng(folder / "s.png", 2, 2, std::vector<uint32_t>(4, Opaque | Red));
  const ImageHandle image = kit->LoadImageFile("s.png", 0);
  ClearTo(Blue);
  const auto before = Snapshot();
  // NaN is among the scales because every ordered comparison with it is false, so a plain test for
  // too small or too large would let it through.
  for (const double scale : {0.0, 1e-9, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()}) {
    kit->BlitImageRotated(10, 10, scale, 0.0, image, 0, 0);
  }
  // Position minus pivot does not fit in an int here, nor does position plus width in the first
  // draw below; neither may wrap round to a place on the canvas.
  kit->BlitImagePivoted(INT_MAX, INT_MIN, INT_MIN, INT_MAX, 1.0, 0.5, image, 1, 1);
  kit->BlitImage(INT_MAX, INT_MAX, image, 0);
  kit->BlitImage(INT_MIN, INT_MIN, image, 0);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(CanvasTest, CellsAreNumberedRowByRow) {
  // Three columns and two rows of 2 x 2 cells, each its own colour.
  const Color colours[6] = {0x100000, 0x200000, 0x300000, 0x400000, 0x500000, 0x600000};
  std::vector<uint32_t> sheet(6 * 4);
  for (int y = 0; y < 4; ++y) {
    // Whole-number division finds the cell: pixel (0, 2) is in cell row 1 and column 0, which is
    // colour 3.
    for (int x = 0; x < 6; ++x)
      sheet[static_cast<size_t>(y * 6 + x)] = Opaque | colours[(y / 2) * 3 + x / 2];
  }
  WritePng(folder / "sheet.png", 6, 4, sheet);
  ImageHandle cells[5];
  // Five cells are asked for from a sheet of 3 by 2, so the last place stays unused and the array
  // needs only five handles.
  ASSERT_EQ(kit->LoadImageCells("sheet.png", 5, 3, 2, 2, 2, cells, 0), 0);
  ClearTo(Blue);
  for (int i = 0; i < 5; ++i) {
    int w = 0, h = 0;
    kit->QueryImageSize(cells[i], &w, &h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    kit->BlitImage(10 * i, 0, cells[i], 0);
    for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 1}}) {
      EXPECT_EQ(Pixel(10 * i + dx, dy), colours[i]) << "cell " << i;
    }
    // The column just right of the cell stays blue, so no pixel of the neighbouring cell is drawn
    // with it.
    EXPECT_EQ(Pixel(10 * i + 2, 0), Blue);
  }
}

TEST_F(CanvasTest, QueryImageSize) {
  WritePng(folder / "q.png", 7, 3, std::vector<uint32_t>(21, Opaque));
  const ImageHandle image = kit->LoadImageFile("q.png", 0);
  int w = -5, h = -5;
  // Either pointer may be null, and the other value is still filled in.
  kit->QueryImageSize(image, &w, nullptr);
  kit->QueryImageSize(image, nullptr, &h);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 3);
  // An unknown handle must leave both values as they were; the -5 set before each call would
  // otherwise be overwritten.
  for (const ImageHandle invalid : {-1, 0, image + 1, INT_MAX, INT_MIN}) {
    w = h = -5;
    kit->QueryImageSize(invalid, &w, &h);
    EXPECT_EQ(w, -5);
    EXPECT_EQ(h, -5);
  }
}

TEST_F(CanvasTest, ReadsPngBmpAndJpeg) {
  // 17 x 9, an odd size, in one flat colour that JPEG keeps nearly exact.
  const Color colour = 0x3070B0;
  std::vector<uint32_t> pixels(17 * 9, Opaque | colour);
  // The surface uses the vector's memory without copying it, so the pixels must stay alive until
  // the surface is freed, and freeing it leaves them alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 17, 9, 32, 17 * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
  ASSERT_EQ(IMG_SavePNG(surface, (folder / "p.png").c_str()), 0);
  ASSERT_EQ(SDL_SaveBMP(surface, (folder / "p.bmp").c_str()), 0);
  ASSERT_EQ(IMG_SaveJPG(surface, (folder / "p.jpg").c_str(), 95), 0);
  SDL_FreeSurface(surface);
  for (const char* file : {"p.png", "p.bmp", "p.jpg"}) {
    const ImageHandle image = kit->LoadImageFile(file, 0);
    ASSERT_NE(image, -1) << file;
    int w = 0, h = 0;
    kit->QueryImageSize(image, &w, &h);
    EXPECT_EQ(w, 17) << file;
    EXPECT_EQ(h, 9) << file;
    ClearTo(Black);
    kit->BlitImage(0, 0, image, 0);
    // JPEG does not keep colours exactly, so the middle pixel may be slightly off; the column just
    // past the width must be untouched.
    EXPECT_TRUE(ColorNear(Pixel(8, 4), colour, 4)) << file;
    EXPECT_EQ(Pixel(17, 4), Black) << file;
  }
}

TEST_F(CanvasTest, GifTransparentIndexIsClear) {
  // 2 x 1, palette red and blue, index 1 transparent; LZW codes clear, 0, 1, end.
  WriteBytes(folder / "t.gif",
             {'G', 'I', 'F', '8',  '9',  'a',  2, 0,    1, 0,    0x80, 0, 0,    0xFF, 0,
              0,   0,   0,   0xFF, 0x21, 0xF9, 4, 0x01, 0, 0,    1,    0, 0x2C, 0,    0,
              0,   0,   2,   0,    1,    0,    0, 2,    2, 0x44, 0x0A, 0, 0x3B});
  const ImageHandle image = kit->LoadImageFile("t.gif", 0);
  ASSERT_NE(image, -1);
  ClearTo(Green);
  kit->BlitImage(0, 0, image, 1);
  EXPECT_EQ(Pixel(0, 0), Red);
  EXPECT_EQ(Pixel(1, 0), Green);
  // Drawn opaque, the transparent index shows its own colour.
  kit->BlitImage(0, 1, image, 0);
  EXPECT_EQ(Pixel(0, 1), Red);
  EXPECT_EQ(Pixel(1, 1), Blue);
}

TEST_F(CanvasTest, TextIsDrawnBelowItsTopLeftCorner) {
  ClearTo(Black);
  kit->PrintFormatted(100, 50, PackColor(255, 0, 0), "残り時間: %.1f秒", 180.0);
  int lit = 0, top = INT_MAX, bottom = -1, left = INT_MAX;
  for (int y = 0; y < Canvas::Height; ++y) {
    for (int x = 0; x < Canvas::Width; ++x) {
      const Color c = Pixel(x, y);
      if (c == Black) continue;
      // No antialiasing: every lit pixel is the full colour.
      EXPECT_EQ(c, Red) << x << "," << y;
      ++lit;
      top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x);
    }
  }
  // A lower bound on the lit pixels, since the checks inside the loop would all pass on an empty
  // canvas.
  EXPECT_GT(lit, 100);
  EXPECT_GE(top, 50);
  EXPECT_LE(bottom, 50 + 17);
  // Only a lower bound, because a glyph may leave some space at its own left side.
  EXPECT_GE(left, 100);
}

// A font that is missing, empty, a folder or not a font at all: one line
// naming it, and text is then not drawn.
TEST_F(CanvasTest, WithoutItsFontTextIsNotDrawn) {
  WriteBytes(folder / "empty.ttf", {});
  WriteBytes(folder / "garbage.ttf", std::vector<uint8_t>(4096, 0x5A));
  // The four ways a font can fail, which must all end in the same message with the path in it.
  for (const std::string& path : {std::string("/no/such/font.ttf"), folder / "empty.ttf",
                                  folder.path().string(), folder / "garbage.ttf"}) {
    TextRenderer text;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(text.Open(path));
    const std::string said = ::testing::internal::GetCapturedStderr();
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the text.
    EXPECT_EQ(said.rfind("ostravik: " + path + ": cannot open font", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    Canvas canvas;
    canvas.Clear(Black);
    // Drawing after a failed Open has to be harmless: the renderer is used as it stands and must
    // leave the canvas black.
    text.Draw(canvas, 0, 0, White, "text");
    for (int x = 0; x < 40; ++x) EXPECT_EQ(canvas.Pixel(x, 8), Black) << path;
  }
}

TEST_F(CanvasTest, ScreenshotHoldsTheCanvas) {
  ClearTo(Blue);
  kit->PaintBox(0, 0, 1, 1, Red, 1);
  const std::string path = folder / "shot.png";
  ASSERT_TRUE(kit->SaveScreenshot(path.c_str()));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  // A loaded PNG may come in another pixel layout, so it is converted before its pixels are read
  // as 32-bit values.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(argb->w, 640);
  EXPECT_EQ(argb->h, 480);
  const auto* pixels = static_cast<const uint32_t*>(argb->pixels);
  // The alpha byte is masked off, as only the colours are compared. The second pixel lies just
  // outside the 1 x 1 box and shows the cleared canvas.
  EXPECT_EQ(pixels[0] & 0xFFFFFF, Red);
  EXPECT_EQ(pixels[1] & 0xFFFFFF, Blue);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(loaded);

  ::testing::internal::CaptureStderr();
  // The folder does not exist, so the save must answer false and say so on the error stream.
  EXPECT_FALSE(kit->SaveScreenshot((folder / "no/such/folder/shot.png").c_str()));
  EXPECT_EQ(::testing::internal::GetCapturedStderr().rfind("ostravik: ", 0), 0u);
}

}  // namespace
}  // namespace ostravik::testing
