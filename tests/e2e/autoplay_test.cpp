// The built-in player through the whole game, the real binary headless with
// the build's asset pack.
#include <SDL2/SDL_image.h>

#include <cstring>
#include <vector>

#include "game_folder.h"

namespace {

using AutoplayTest = ostravik::e2e::GameFolderTest;

const std::vector<std::string> Chain = {"SceneTitle",  "SceneStory", "SceneRun1",  "SceneSwim",
                                        "SceneBattle", "SceneRun2",  "SceneEvent", "SceneRun3",
                                        "SceneEnding", "SceneTitle"};

struct TraceLine {
  long frame = 0;
  std::string scene;
  int time_left = 0;
};

// The trace lines of a run's output; other lines (the summary) are skipped.
std::vector<TraceLine> ParseTrace(const std::string& out) {
  std::vector<TraceLine> lines;
  std::istringstream in(out);
  TraceLine line;
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream fields(text);
    if (fields >> line.frame >> line.scene >> line.time_left) lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Scenes(const std::vector<TraceLine>& trace) {
  std::vector<std::string> scenes;
  for (const TraceLine& line : trace) scenes.push_back(line.scene);
  return scenes;
}

long FirstFrameOf(const std::vector<TraceLine>& trace, const std::string& scene) {
  for (const TraceLine& line : trace) {
    if (line.scene == scene) return line.frame;
  }
  return -1;
}

TEST_F(AutoplayTest, PlaysToTheEndingAndItsRecordingReplaysTheSame) {
  ASSERT_EQ(RunWithPack("--autoplay --seed 7 --trace --record rec.txt --screenshot a.png"), 0)
      << Read("err");
  const std::string out = Read("out");
  const std::vector<TraceLine> trace = ParseTrace(out);
  EXPECT_EQ(Scenes(trace), Chain) << out;
  const TraceLine& ending = trace.at(8);
  EXPECT_GT(ending.time_left, 0);
  EXPECT_NE(out.find("autoplay: reached SceneEnding at frame " + std::to_string(ending.frame) +
                     " with time_left " + std::to_string(ending.time_left) + ";"),
            std::string::npos)
      << out;

  // The recording plays the same game without the player; where it ends the
  // title stays, waiting for button 4.
  const long frames = trace.back().frame + 1;
  ASSERT_EQ(RunWithPack("--replay rec.txt --trace --frames " + std::to_string(frames + 300) +
                        " --screenshot b.png"),
            0)
      << Read("err");
  EXPECT_EQ(Read("out"), out.substr(0, out.find("autoplay:")));
  EXPECT_TRUE(Read("b.png") == Read("a.png")) << "the screenshots differ";
}

TEST_F(AutoplayTest, TwoPlayThroughsInOneProcessBothReachTheEnding) {
  ASSERT_EQ(RunWithPack("--autoplay --seed 11 --trace --frames 30000"), 0) << Read("err");
  const std::vector<TraceLine> trace = ParseTrace(Read("out"));
  ASSERT_GE(trace.size(), 2 * Chain.size() - 1) << Read("out");
  std::vector<std::string> twice = Chain;
  twice.insert(twice.end(), Chain.begin() + 1, Chain.end());
  const std::vector<std::string> scenes = Scenes(trace);
  EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + twice.size()), twice);
  // The second pass starts afresh: the full countdown and the same story length.
  const TraceLine& second_story = trace.at(Chain.size());
  EXPECT_EQ(second_story.time_left, 10800);
  EXPECT_EQ(trace.at(Chain.size() + 1).frame - second_story.frame,
            trace.at(2).frame - trace.at(1).frame);
  EXPECT_GT(trace.at(Chain.size() + 7).time_left, 0);
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// The pixels of a PNG screenshot.
class Screenshot {
 public:
  explicit Screenshot(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(reinterpret_cast<const char*>(path.u8string().c_str()));
    if (loaded == nullptr) return;
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
  }
  ~Screenshot() { SDL_FreeSurface(surface_); }
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;

  bool loaded() const { return surface_ != nullptr; }
  Rgb At(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    uint32_t pixel;
    std::memcpy(&pixel, row + 4 * x, 4);
    return {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
  }
  // The share of the screen's pixels that are black or nearly so.
  double DarkShare() const {
    long count = 0;
    for (int y = 0; y < surface_->h; ++y) {
      for (int x = 0; x < surface_->w; ++x) {
        const Rgb c = At(x, y);
        count += c.r < 32 && c.g < 32 && c.b < 32 ? 1 : 0;
      }
    }
    return static_cast<double>(count) / (surface_->w * surface_->h);
  }
  // Whether any pixel of the box (right and bottom excluded) has this colour.
  bool Shows(Rgb colour, int x1, int y1, int x2, int y2) const {
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) {
        if (At(x, y) == colour) return true;
      }
    }
    return false;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// A few telling pixels of key frames, found from the trace of one autoplay
// run and taken from runs that stop there.
TEST_F(AutoplayTest, KeyFramesShowWhatTheirScenesDraw) {
  ASSERT_EQ(RunWithPack("--autoplay --seed 7 --trace"), 0) << Read("err");
  const std::vector<TraceLine> trace = ParseTrace(Read("out"));
  ASSERT_EQ(Scenes(trace), Chain);
  const Rgb red{255, 0, 0};
  struct KeyFrame {
    std::string what;
    long frame;
    bool timer;        // the red time display shows
    double most_dark;  // at least this share of the screen is black or nearly
    bool has_art;      // the middle of the screen is not the clear colour
  } key_frames[] = {
      {"title", 0, false, 0.0, true},
      {"first run, a second in", FirstFrameOf(trace, "SceneRun1") + 60, true, 0.0, true},
      {"first run's last frame", FirstFrameOf(trace, "SceneSwim") - 1, true, 0.95, false},
      {"battle explanation", FirstFrameOf(trace, "SceneBattle"), true, 0.0, true},
      {"event stage", FirstFrameOf(trace, "SceneEvent") + 30, true, 0.0, true},
      {"staff roll", trace.back().frame - 1, false, 0.5, false},
  };
  for (const KeyFrame& key : key_frames) {
    SCOPED_TRACE(key.what);
    ASSERT_EQ(RunWithPack("--autoplay --seed 7 --frames " + std::to_string(key.frame + 1) +
                          " --screenshot shot.png"),
              0)
        << Read("err");
    const Screenshot shot(Path("shot.png"));
    ASSERT_TRUE(shot.loaded());
    EXPECT_EQ(shot.Shows(red, 480, 0, 640, 20), key.timer);
    EXPECT_GE(shot.DarkShare(), key.most_dark);
    if (key.has_art) {
      EXPECT_FALSE(shot.At(320, 240) == (Rgb{128, 128, 128}));
    }
  }
}

}  // namespace
