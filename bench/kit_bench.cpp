// What one frame's drawing costs, beside memcpy of a frame and pixman's own
// composite of the same pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "malloc_count.h"
#include "platform/sdl/sdl_kit_impl.h"

namespace ostravik::bench {
namespace {

constexpr int Width = Canvas::Width, Height = Canvas::Height;

void WritePng(const std::string& path, int width, int height) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Some pixels half transparent, some the colour key, the rest opaque.
    const uint32_t alpha = i % 7 == 0 ? 0x80000000u : 0xFF000000u;
    // The test by 11 comes first, so pixel 77, divisible by both 7 and 11, becomes plain
    // 0xFF000000.
    pixels[i] = i % 11 == 0 ? 0xFF000000u : alpha | static_cast<uint32_t>(i * 2654435761u >> 8);
  }
  // The surface borrows the vector's memory instead of copying it, so pixels must outlive it;
  // SDL_FreeSurface then leaves that memory to the vector. The pitch is in bytes, four per pixel.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_ARGB8888);
  IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
}

// One headless kit with its pictures, shared by every benchmark of the run.
struct Stage {
  // The order matters: the pictures must be on disk, and asset_root must point at their folder,
  // before the kit loads them by bare file name.
  Stage() {
    folder = std::filesystem::temp_directory_path() / "ostravik-kit-bench";
    std::filesystem::create_directories(folder);
    WritePng((folder / "full.png").string(), Width, Height);
    WritePng((folder / "sprite.png").string(), 96, 96);
    WritePng((folder / "picture.png").string(), 200, 200);
    KitOptions options;
    options.headless = true;
    options.asset_root = folder.string();
    options.seed = 1;
    kit = std::make_unique<SdlKit>(options);
    kit->KitInit();
    full = kit->LoadImageFile("full.png", 0);
    sprite = kit->LoadImageFile("sprite.png", 0);
    picture = kit->LoadImageFile("picture.png", 0);
    kit->SetClearColor(128, 128, 128);
    kit->ClearBackBuffer();
  }
  ~Stage() {
    kit->KitEnd();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::unique_ptr<SdlKit> kit;
  // A handle of -1 stands for no picture, as after a failed load.
  ImageHandle full = -1, sprite = -1, picture = -1;
};

// Built on the first call and kept until the program exits, so a run that selects only the memcpy
// or pixman benchmarks never creates this kit or its files.
Stage& TheStage() {
  static Stage stage;
  return stage;
}

// Runs `draw` once per iteration and reports the allocations per draw.
template <typename Draw>
void Measure(benchmark::State& state, Draw draw) {
  Stage& stage = TheStage();
  draw(stage);  // warm-up: anything made once per setting is made here
  // Read after the warm-up, so one-time allocations stay out of the figure. The counter covers the
  // whole process, so allocations on other threads during the loop count too.
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    draw(stage);
    benchmark::ClobberMemory();
  }
  // An average, not a maximum: 5 allocations over 1000 iterations show as 0.005, so only an exact
  // 0 means that no draw allocated.
  state.counters["allocs_per_draw"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  // The stage is shared, so a blend left set here would change what the next benchmark measures.
  stage.kit->SetBlend(BlendNone, 0);
}

void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint32_t> from(Width * Height, 0x123456), to(Width * Height);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * 4);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyFrame);

// Sets no blend of its own and relies on the reset at the end of Measure.
void BM_BlitFullScreenOpaque(benchmark::State& state) {
  Measure(state, [](Stage& s) { s.kit->BlitImage(0, 0, s.full, 0); });
}
BENCHMARK(BM_BlitFullScreenOpaque);

void BM_BlitFullScreenOpacity128(benchmark::State& state) {
  Measure(state, [](Stage& s) {
    // Set inside the draw, so the cost of changing the blend is part of each iteration.
    s.kit->SetBlend(BlendAlpha, 128);
    s.kit->BlitImage(0, 0, s.full, 1);
  });
}
BENCHMARK(BM_BlitFullScreenOpacity128);

void BM_Sprite96(benchmark::State& state) {
  // The sprite's middle falls on (320, 240), since 272 + 48 = 320 and 192 + 48 = 240. The mirrored
  // and pixman sprite benchmarks use the same place, so the figures can be compared directly.
  Measure(state, [](Stage& s) { s.kit->BlitImage(272, 192, s.sprite, 1); });
}
BENCHMARK(BM_Sprite96);

void BM_Sprite96Mirrored(benchmark::State& state) {
  Measure(state, [](Stage& s) { s.kit->BlitImageMirrored(272, 192, s.sprite, 1); });
}
BENCHMARK(BM_Sprite96Mirrored);

// A frame that clears and then covers the whole canvas: the clear is never written.
void BM_ClearThenFullScreenOpaque(benchmark::State& state) {
  Measure(state, [](Stage& s) {
    s.kit->ClearBackBuffer();
    s.kit->BlitImage(0, 0, s.full, 0);
  });
}
BENCHMARK(BM_ClearThenFullScreenOpaque);

void BM_Picture200Scale3_8Turn0_5(benchmark::State& state) {
  // At scale 3.8 the 200 pixel picture is 760 pixels wide, more than a 640 pixel frame, so the
  // figure includes clipping as well as scaling and turning.
  Measure(state, [](Stage& s) { s.kit->BlitImageRotated(320, 240, 3.8, 0.5, s.picture, 1, 0); });
}
BENCHMARK(BM_Picture200Scale3_8Turn0_5);

void BM_PaintBoxFullScreenOpacity180(benchmark::State& state) {
  Measure(state, [](Stage& s) {
    s.kit->SetBlend(BlendAlpha, 180);
    s.kit->PaintBox(0, 0, Width, Height, PackColor(10, 200, 30), 1);
  });
}
BENCHMARK(BM_PaintBoxFullScreenOpacity180);

void BM_PresentHeadless(benchmark::State& state) {
  Measure(state, [](Stage& s) { s.kit->PresentFrame(); });
}
BENCHMARK(BM_PresentHeadless);

void BM_LoadCachedSheet(benchmark::State& state) {
  Stage& stage = TheStage();
  // The stage has already loaded full.png, so the difference taken after the loop counts only
  // decodes caused by repeated loads; 0 means that none of them decoded the file again.
  const int decodes = stage.kit->images().decodes();
  for (auto _ : state) benchmark::DoNotOptimize(stage.kit->LoadImageFile("full.png", 0));
  state.counters["decodes"] = stage.kit->images().decodes() - decodes;
}
BENCHMARK(BM_LoadCachedSheet);

// The awakening's sheets from the asset pack, cut as the battle cuts them:
// kept as palette indices, and the heaviest draws of the whole game.
struct AwakeningStage {
  AwakeningStage() {
    KitOptions options;
    options.headless = true;
    options.asset_root = OSTRAVIK_BUILD_DATA;
    options.seed = 1;
    kit = std::make_unique<SdlKit>(options);
    kit->KitInit();
    // The call receives a bare pointer, so the count must match the length of the array: 60 for
    // aura, 90 for burst. A 7 by 9 grid has 63 places, three more than are asked for.
    kit->LoadImageCells("gra/kakusei.gif", 60, 7, 9, 900, 600, aura, 1);
    kit->LoadImageCells("gra/kakusei2.gif", 90, 9, 10, 640, 480, burst, 1);
    // Pictures decode on the kit's worker, so loading is brought to an end here, before a timed
    // loop draws the cells.
    kit->FinishLoading();
  }
  ~AwakeningStage() { kit->KitEnd(); }

  std::unique_ptr<SdlKit> kit;
  ImageHandle aura[60] = {}, burst[90] = {};
};

AwakeningStage& TheAwakening() {
  static AwakeningStage stage;
  return stage;
}

// Each iteration draws the next cell centred on the canvas, as the battle does.
template <size_t Cells>
void DrawCells(benchmark::State& state, const ImageHandle (&cells)[Cells]) {
  Kit& kit = *TheAwakening().kit;
  size_t next = 0;
  for (auto _ : state) {
    kit.BlitImageRotated(320, 240, 1.0, 0.0, cells[next], 1, 0);
    // Wraps after the last cell, so with 60 cells iteration 61 draws cell 0 again. The time
    // reported is therefore an average over cells of differing content.
    next = (next + 1) % Cells;
    benchmark::ClobberMemory();
  }
}

void BM_AwakeningAuraCell(benchmark::State& state) { DrawCells(state, TheAwakening().aura); }
BENCHMARK(BM_AwakeningAuraCell);

void BM_AwakeningBurstCell(benchmark::State& state) { DrawCells(state, TheAwakening().burst); }
BENCHMARK(BM_AwakeningBurstCell);

// pixman on its own, the floor for the blended draws above.
struct PixmanPair {
  // Pixman expects premultiplied colour: in 0x80402010 no channel exceeds the alpha of 0x80. The
  // x8r8g8b8 target ignores its top byte.
  PixmanPair(pixman_format_code_t source_format, int width, int height)
      : source_pixels(static_cast<size_t>(width * height), 0x80402010),
        target_pixels(Width * Height, 0xFF808080),
        source(pixman_image_create_bits(source_format, width, height, source_pixels.data(),
                                        width * 4)),
        target(pixman_image_create_bits(PIXMAN_x8r8g8b8, Width, Height, target_pixels.data(),
                                        Width * 4)) {}
  // The images point into these vectors, so the vectors must be declared first: members are built
  // in this order and destroyed in reverse.
  std::vector<uint32_t> source_pixels, target_pixels;
  PixmanImage source, target;
};

PixmanImage Solid(uint16_t r, uint16_t g, uint16_t b, uint16_t a) {
  const pixman_color_t color = {r, g, b, a};
  return PixmanImage(pixman_image_create_solid_fill(&color));
}

void BM_PixmanFullScreenOpacity128(benchmark::State& state) {
  PixmanPair pair(PIXMAN_a8r8g8b8, Width, Height);
  // Multiplying by 257 widens 8 bits to 16, as 255 * 257 = 65535. Only the mask's alpha matters
  // here, so its colours stay 0.
  const PixmanImage mask = Solid(0, 0, 0, 128 * 257);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, pair.source.get(), mask.get(), pair.target.get(), 0, 0,
                             0, 0, 0, 0, Width, Height);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PixmanFullScreenOpacity128);

void BM_PixmanSprite96(benchmark::State& state) {
  PixmanPair pair(PIXMAN_a8r8g8b8, 96, 96);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, pair.source.get(), nullptr, pair.target.get(), 0, 0, 0,
                             0, 272, 192, 96, 96);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PixmanSprite96);

void BM_PixmanFillOpacity180(benchmark::State& state) {
  // Only the target of this pair is used; the 1 x 1 source merely satisfies the constructor.
  PixmanPair pair(PIXMAN_a8r8g8b8, 1, 1);
  // The colour of BM_PaintBoxFullScreenOpacity180 premultiplied by its opacity: 10, 200 and 30
  // times 180 / 255 give about 7, 141 and 21.
  const PixmanImage solid = Solid(7 * 257, 141 * 257, 21 * 257, 180 * 257);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, solid.get(), nullptr, pair.target.get(), 0, 0, 0, 0, 0,
                             0, Width, Height);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PixmanFillOpacity180);

}  // namespace
}  // namespace ostravik::bench

BENCHMARK_MAIN();
