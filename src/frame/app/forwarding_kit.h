// A kit that passes every operation on to another kit; the base of the
// decorators that put themselves between the game and the real kit.
#pragma once

#include "platform/kit.h"

namespace ostravik {

// Holds a reference to one kit and answers each call below by making the same call on it with
// unchanged arguments, handing back the result as it came. A derived kit overrides just the
// methods whose behaviour it changes. Calls go through Kit's virtual methods, so the inner kit may
// itself be a ForwardingKit; in such a stack the outermost decorator sees a call first.
class ForwardingKit : public Kit {
 public:
  // Only the reference is kept: the caller owns `inner`, which must outlive this kit. `explicit`
  // keeps a plain Kit from turning into a decorator unasked.
  explicit ForwardingKit(Kit& inner) : inner_(inner) {}

  int KitInit() override { return inner_.KitInit(); }
  void KitEnd() override { inner_.KitEnd(); }
  // The result goes back untouched because callers branch on it: 0 lets a frame begin, and
  // anything else ends the loop in PlayInParts::PlayFrames.
  int PumpWindowMessages() override { return inner_.PumpWindowMessages(); }
  void ChangeWindowMode(int windowed) override { inner_.ChangeWindowMode(windowed); }
  void SetWindowTitle(const char* title) override { inner_.SetWindowTitle(title); }
  void SetScreenMode(int width, int height, int bits_per_pixel, int refresh_rate) override {
    inner_.SetScreenMode(width, height, bits_per_pixel, refresh_rate);
  }
  void SelectBackBuffer() override { inner_.SelectBackBuffer(); }
  void SetClearColor(int r, int g, int b) override { inner_.SetClearColor(r, g, b); }
  void ClearBackBuffer() override { inner_.ClearBackBuffer(); }
  void PresentFrame() override { inner_.PresentFrame(); }
  void EndUnshownFrame() override { inner_.EndUnshownFrame(); }
  void SetColorKey(int r, int g, int b) override { inner_.SetColorKey(r, g, b); }
  ImageHandle LoadImageFile(const char* path, int hint) override {
    return inner_.LoadImageFile(path, hint);
  }
  int LoadImageCells(const char* path, int count, int columns, int rows, int cell_width,
                     int cell_height, ImageHandle* handles_out, int hint) override {
    // `handles_out` is handed on as a pointer, so handles the inner kit stores land directly in
    // the caller's array.
    return inner_.LoadImageCells(path, count, columns, rows, cell_width, cell_height, handles_out,
                                 hint);
  }
  void QueryImageSize(ImageHandle handle, int* width_out, int* height_out) override {
    inner_.QueryImageSize(handle, width_out, height_out);
  }
  void BlitImage(int x, int y, ImageHandle handle, int transparent) override {
    inner_.BlitImage(x, y, handle, transparent);
  }
  void BlitImageMirrored(int x, int y, ImageHandle handle, int transparent) override {
    inner_.BlitImageMirrored(x, y, handle, transparent);
  }
  void BlitImageRotated(int cx, int cy, double scale, double angle, ImageHandle handle,
                        int transparent, int mirrored) override {
    inner_.BlitImageRotated(cx, cy, scale, angle, handle, transparent, mirrored);
  }
  void BlitImagePivoted(int x, int y, int px, int py, double scale, double angle,
                        ImageHandle handle, int transparent, int mirrored) override {
    inner_.BlitImagePivoted(x, y, px, py, scale, angle, handle, transparent, mirrored);
  }
  void PaintBox(int x1, int y1, int x2, int y2, Color color, int filled) override {
    inner_.PaintBox(x1, y1, x2, y2, color, filled);
  }
  void SetBlend(int mode, int parameter) override { inner_.SetBlend(mode, parameter); }
  void DrawText(int x, int y, Color color, const std::string& text) override {
    inner_.DrawText(x, y, color, text);
  }
  SoundHandle LoadSoundFile(const char* path) override { return inner_.LoadSoundFile(path); }
  void StartSound(SoundHandle handle, int mode, int from_start) override {
    inner_.StartSound(handle, mode, from_start);
  }
  void HaltSound(SoundHandle handle) override { inner_.HaltSound(handle); }
  int IsSoundPlaying(SoundHandle handle) override { return inner_.IsSoundPlaying(handle); }
  void SetSoundVolume(int volume, SoundHandle handle) override {
    inner_.SetSoundVolume(volume, handle);
  }
  PadBits ReadPadButtons(int pad) override { return inner_.ReadPadButtons(pad); }
  void ReadPadStick(int* x_out, int* y_out, int pad) override {
    inner_.ReadPadStick(x_out, y_out, pad);
  }
  int ReadPadHat(int pad, int hat) override { return inner_.ReadPadHat(pad, hat); }
  int IsKeyDown(int scan_code) override { return inner_.IsKeyDown(scan_code); }
  int RandomUpTo(int n) override { return inner_.RandomUpTo(n); }
  void ReseedRandom() override { inner_.ReseedRandom(); }
  uint32_t GetTickCount() override { return inner_.GetTickCount(); }
  bool SaveScreenshot(const char* path) override { return inner_.SaveScreenshot(path); }
  void FinishLoading() override { inner_.FinishLoading(); }

 protected:
  // For derived kits that need the wrapped kit itself: a call through it skips their own
  // overrides, as when RecorderKit samples the devices while its own reads answer from the stored
  // frame.
  Kit& inner() { return inner_; }

 private:
  // A reference cannot be reseated, so the wrapped kit stays the same for the object's life, and
  // the class has no copy assignment.
  Kit& inner_;
};

}  // namespace ostravik
