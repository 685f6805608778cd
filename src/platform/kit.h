// The game's only window onto the machine. Everything under src/frame,
// src/scenes and src/common talks to the screen, the speakers and the
// controller through this interface alone; src/platform/sdl implements it on
// SDL2, and the tests use a recording implementation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ostravik {

using ImageHandle = int32_t;  // -1: the load failed; drawing it does nothing
using SoundHandle = int32_t;  // -1: the load failed; playing it does nothing
using Color = uint32_t;       // 0x00RRGGBB, made by PackColor
using PadBits = uint32_t;     // bit mask of game controller 1

constexpr PadBits PadDown = 0x1;
constexpr PadBits PadLeft = 0x2;
constexpr PadBits PadRight = 0x4;
constexpr PadBits PadUp = 0x8;

// Button n (counting from 1) of controller 1: 1 -> 0x10, 4 -> 0x80, 12 -> 0x8000.
constexpr PadBits PadButton(int n) { return PadBits{1} << (n + 3); }

constexpr int BlendNone = 0;
constexpr int BlendAlpha = 1;

constexpr int PlayOnce = 1;
constexpr int PlayLoop = 3;

// Keyboard scan codes the battle reads.
constexpr int KeyZ = 44;
constexpr int KeyX = 45;
constexpr int KeyLeft = 203;
constexpr int KeyRight = 205;

// The keyboard keys the game reads, in the order FrameInput keeps them.
constexpr int BattleKeys[] = {KeyZ, KeyX, KeyLeft, KeyRight};

// What the game can read of controller 1 and the keyboard in one frame.
struct FrameInput {
  PadBits pad = 0;
  int hat = -1;  // hundredths of a degree clockwise from up; -1 centred
  int stick_x = 0;
  int stick_y = 0;
  uint8_t keys = 0;  // bit i: BattleKeys[i] is held

  bool KeyDown(int scan_code) const;
  bool operator==(const FrameInput&) const = default;
};

constexpr Color PackColor(int r, int g, int b) {
  return (Color(r & 0xFF) << 16) | (Color(g & 0xFF) << 8) | Color(b & 0xFF);
}

class Kit {
 public:
  virtual ~Kit() = default;

  // Window and frame.
  virtual int KitInit() = 0;  // 0, or -1 when the kit cannot start
  virtual void KitEnd() = 0;
  virtual int PumpWindowMessages() = 0;  // 0, or -1 once the window is closed
  virtual void ChangeWindowMode(int windowed) = 0;
  virtual void SetWindowTitle(const char* title) = 0;
  virtual void SetScreenMode(int width, int height, int bits_per_pixel, int refresh_rate) = 0;
  virtual void SelectBackBuffer() = 0;
  virtual void SetClearColor(int r, int g, int b) = 0;
  virtual void ClearBackBuffer() = 0;
  virtual void PresentFrame() = 0;
  // Ends a frame that is run but not shown, when the game hurries through a
  // scene: the kit keeps up what it does every frame (sounds that have ended,
  // files decoded meanwhile) without presenting or waiting.
  virtual void EndUnshownFrame() = 0;

  // Images. Each image keeps the colour key in force when it was loaded.
  virtual void SetColorKey(int r, int g, int b) = 0;
  virtual ImageHandle LoadImageFile(const char* path, int hint) = 0;
  // Cuts the image into `count` cells numbered row by row; writes one handle per
  // cell (all -1 when the load fails). Returns 0, or -1 on failure.
  virtual int LoadImageCells(const char* path, int count, int columns, int rows, int cell_width,
                             int cell_height, ImageHandle* handles_out, int hint) = 0;
  // Either output may be null. Leaves both untouched for an invalid handle.
  virtual void QueryImageSize(ImageHandle handle, int* width_out, int* height_out) = 0;
  virtual void BlitImage(int x, int y, ImageHandle handle, int transparent) = 0;
  virtual void BlitImageMirrored(int x, int y, ImageHandle handle, int transparent) = 0;
  virtual void BlitImageRotated(int cx, int cy, double scale, double angle, ImageHandle handle,
                                int transparent, int mirrored) = 0;
  virtual void BlitImagePivoted(int x, int y, int px, int py, double scale, double angle,
                                ImageHandle handle, int transparent, int mirrored) = 0;
  virtual void PaintBox(int x1, int y1, int x2, int y2, Color color, int filled) = 0;
  virtual void SetBlend(int mode, int parameter) = 0;

  // Formats by the C printf rules, then draws the text with DrawText.
  // GCC checks the format against its arguments at every call site.
  [[gnu::format(printf, 5, 6)]] void PrintFormatted(int x, int y, Color color, const char* format,
                                                    ...);
  virtual void DrawText(int x, int y, Color color, const std::string& text) = 0;

  // Sounds.
  virtual SoundHandle LoadSoundFile(const char* path) = 0;
  virtual void StartSound(SoundHandle handle, int mode, int from_start) = 0;
  virtual void HaltSound(SoundHandle handle) = 0;
  virtual int IsSoundPlaying(SoundHandle handle) = 0;  // 1, 0, or -1 for an invalid handle
  virtual void SetSoundVolume(int volume, SoundHandle handle) = 0;
  // Every sound stops, as when a play-through is left part-way.
  virtual void HaltAllSounds() = 0;

  // Controller 1 and the keyboard as the game reads them: the frame's input,
  // whatever gave it (the devices, a replay, the built-in player), the same
  // for every read within the frame. Virtual only so that a kit can watch the
  // reads; every kit answers them from the frame's input.
  virtual PadBits ReadPadButtons(int pad);
  virtual void ReadPadStick(int* x_out, int* y_out, int pad);
  virtual int ReadPadHat(int pad, int hat);
  virtual int IsKeyDown(int scan_code);
  // Hands the kit the input of the frame about to run.
  void UseFrameInput(const FrameInput& input) { frame_input_ = input; }
  // What controller 1 and the keyboard give now, as the last
  // PumpWindowMessages sampled them: the player's own input, which a play
  // takes as the frame's input or, replaying a recording, leaves unread.
  virtual FrameInput ReadDevices() = 0;

  // Randomness and time.
  virtual int RandomUpTo(int n) = 0;  // uniform 0..n from a Mersenne Twister draw
  // Seeds RandomUpTo's generator again as KitInit does: a new play-through
  // draws what a new process would.
  virtual void ReseedRandom() = 0;
  // From now on ReseedRandom and GetTickCount answer as a kit started with
  // this seed does: a recording with a seed of its own plays within a run.
  virtual void UseSeed(uint32_t seed) = 0;
  virtual uint32_t GetTickCount() = 0;  // the system's millisecond tick count

  // Our own additions: saves what the back buffer holds as a PNG file.
  virtual bool SaveScreenshot(const char* path) = 0;
  // Lines of text shown over every presented picture until others replace
  // them (none: nothing). Like the kit's own notices they are drawn on the
  // picture's way to the window: the back buffer and screenshots never
  // hold them, and a kit without a window only takes them.
  virtual void ShowOverlay(const std::vector<std::string>& lines) = 0;
  // Returns once every file loaded so far is decoded. Loads return at once and
  // decode in the background; a timedemo waits here so that it times frames,
  // not decoding that a player's story pages would have hidden.
  virtual void FinishLoading() {}

 private:
  FrameInput frame_input_;
  // The last formatted text: reused, so that a text no longer than one before
  // it formats without allocating.
  std::string formatted_;
};

// The width of an image, 0 when it failed to load.
inline int ImageWidth(Kit& kit, ImageHandle image) {
  int width = 0;
  kit.QueryImageSize(image, &width, nullptr);
  return width;
}

}  // namespace ostravik
