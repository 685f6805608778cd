// A kit for the game's tests: it draws nothing and plays nothing, answers input
// and random draws from a script, and logs every call with its arguments.
//
// Each log line reads like the call: "BlitImage(0,0,7,1)". Floats and doubles
// are written in their shortest exact form (Num), so a test can build the
// expected line from the same arithmetic the game is meant to do.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit.h"

namespace ostravik::testing {

// The shortest text that reads back as exactly this value.
std::string Num(double value);
std::string Num(float value);

// One frame of scripted input.
struct InputFrame {
  PadBits pad = 0;
  int hat = -1;
  int stick_x = 0;
  int stick_y = 0;
  std::vector<int> keys;  // held scan codes
};

class RecordingKit : public Kit {
 public:
  RecordingKit();

  // --- What the test controls ---
  int init_result = 0;
  // PumpWindowMessages answers -1 once this many calls have answered 0 (never when < 0).
  int frames_until_close = -1;
  uint32_t tick_count = 0;

  // What the devices give; the game reads it at once, as the frame's input,
  // until a play hands the kit another frame's input. The game reads only
  // the battle keys: other held keys are dropped.
  void SetPad(PadBits pad);
  void SetHat(int hat);
  void SetStick(int x, int y);
  void SetKey(int scan_code, bool down);
  void SetInput(const InputFrame& frame);
  // Frames consumed one per PumpWindowMessages; after the last, input stays as it is.
  void ScriptInput(std::vector<InputFrame> frames);

  // Answers for RandomUpTo, taken first; when none is queued, the seeded
  // Mersenne Twister answers as the real kit does.
  void QueueRandom(std::initializer_list<int> values);
  // Also the seed ReseedRandom goes back to.
  void SeedRandom(uint32_t seed) {
    seed_ = seed;
    twister_.seed(seed);
  }

  // Image sizes answered by QueryImageSize for images loaded from this path
  // (a cell of a sheet answers the cell's size). Unknown paths answer 0 x 0.
  void SetImageSize(const std::string& path, int width, int height);
  // Loads of this path fail with -1.
  void FailPath(const std::string& path) { failing_paths_.push_back(path); }

  // Overrides what IsSoundPlaying answers for a handle; StartSound sets it to
  // 1 and HaltSound to 0 unless the test pins it with PinSoundPlaying.
  void SetSoundPlaying(SoundHandle handle, bool playing);
  void PinSoundPlaying(SoundHandle handle, bool playing);

  // --- What the test reads ---
  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // The log lines of one operation ("BlitImage" matches "BlitImage(..." only).
  std::vector<std::string> Calls(const std::string& operation) const;
  int Count(const std::string& operation) const;
  bool Contains(const std::string& line) const;
  // The log from the first line equal to `line` (empty when there is none).
  std::vector<std::string> From(const std::string& line) const;

  // The path and colour key an image handle was loaded with.
  struct LoadedImage {
    std::string path;
    Color key = 0;
    int width = 0;
    int height = 0;
  };
  const LoadedImage* Image(ImageHandle handle) const;
  // The first handle loaded from a path (-1 if none); for sheets, the first cell.
  ImageHandle HandleOf(const std::string& path) const;
  SoundHandle SoundOf(const std::string& path) const;
  std::vector<std::string> LoadedPaths() const;  // images and sounds, in load order
  Color color_key() const { return color_key_; }
  // The lines the last ShowOverlay gave, and every set given, in order.
  const std::vector<std::string>& overlay() const {
    static const std::vector<std::string> no_lines;
    return overlays_.empty() ? no_lines : overlays_.back();
  }
  const std::vector<std::vector<std::string>>& overlays() const { return overlays_; }
  int blend_mode() const { return blend_mode_; }
  int blend_parameter() const { return blend_parameter_; }

  // --- Kit ---
  int KitInit() override;
  void KitEnd() override;
  int PumpWindowMessages() override;
  void ChangeWindowMode(int windowed) override;
  void SetWindowTitle(const char* title) override;
  void SetScreenMode(int width, int height, int bits_per_pixel, int refresh_rate) override;
  void SelectBackBuffer() override;
  void SetClearColor(int r, int g, int b) override;
  void ClearBackBuffer() override;
  void PresentFrame() override;
  void EndUnshownFrame() override;
  void SetColorKey(int r, int g, int b) override;
  ImageHandle LoadImageFile(const char* path, int hint) override;
  int LoadImageCells(const char* path, int count, int columns, int rows, int cell_width,
                     int cell_height, ImageHandle* handles_out, int hint) override;
  void QueryImageSize(ImageHandle handle, int* width_out, int* height_out) override;
  void BlitImage(int x, int y, ImageHandle handle, int transparent) override;
  void BlitImageMirrored(int x, int y, ImageHandle handle, int transparent) override;
  void BlitImageRotated(int cx, int cy, double scale, double angle, ImageHandle handle,
                        int transparent, int mirrored) override;
  void BlitImagePivoted(int x, int y, int px, int py, double scale, double angle,
                        ImageHandle handle, int transparent, int mirrored) override;
  void PaintBox(int x1, int y1, int x2, int y2, Color color, int filled) override;
  void SetBlend(int mode, int parameter) override;
  void DrawText(int x, int y, Color color, const std::string& text) override;
  SoundHandle LoadSoundFile(const char* path) override;
  void StartSound(SoundHandle handle, int mode, int from_start) override;
  void HaltSound(SoundHandle handle) override;
  int IsSoundPlaying(SoundHandle handle) override;
  void SetSoundVolume(int volume, SoundHandle handle) override;
  void HaltAllSounds() override;
  PadBits ReadPadButtons(int pad) override;
  void ReadPadStick(int* x_out, int* y_out, int pad) override;
  int ReadPadHat(int pad, int hat) override;
  int IsKeyDown(int scan_code) override;
  FrameInput ReadDevices() override;
  int RandomUpTo(int n) override;
  void ReseedRandom() override;
  void UseSeed(uint32_t seed) override;
  uint32_t GetTickCount() override;
  bool SaveScreenshot(const char* path) override;
  void ShowOverlay(const std::vector<std::string>& lines) override;

 private:
  template <typename... Args>
  void Record(const char* operation, const Args&... args);
  // Makes what the devices give the frame's input.
  void HoldDevices();
  FrameInput DevicesNow() const;
  bool Fails(const std::string& path) const;
  ImageHandle NewImage(const std::string& path, int width, int height);

  std::vector<std::string> log_;
  InputFrame input_;
  std::deque<InputFrame> script_;
  std::deque<int> random_queue_;
  uint32_t seed_ = std::mt19937::default_seed;
  std::mt19937 twister_;
  std::map<std::string, std::pair<int, int>> image_sizes_;
  std::vector<std::string> failing_paths_;
  std::vector<LoadedImage> images_;
  struct LoadedSound {
    std::string path;
    bool playing = false;
    bool pinned = false;
  };
  std::vector<LoadedSound> sounds_;
  std::vector<std::string> load_order_;
  Color color_key_ = 0;
  int blend_mode_ = BlendNone;
  int blend_parameter_ = 255;
  int pumped_ = 0;
  std::vector<std::vector<std::string>> overlays_;
};

}  // namespace ostravik::testing
