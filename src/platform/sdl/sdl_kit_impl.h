// The SDL2 kit itself. The game only ever sees it as a Kit; the kit's own
// tests and benchmarks reach its canvas and sounds through this class.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_options.h"
#include "platform/sdl/files/absent_asset_folders.h"
#include "platform/sdl/files/decode_worker.h"
#include "platform/sdl/image/canvas.h"
#include "platform/sdl/image/image_store.h"
#include "platform/sdl/image/text.h"
#include "platform/sdl/input/input.h"
#include "platform/sdl/settings/settings_file.h"
#include "platform/sdl/sound/audio_device.h"
#include "platform/sdl/sound/master_volume.h"
#include "platform/sdl/sound/sound_bank.h"
#include "platform/sdl/window/overlay.h"
#include "platform/sdl/window/player_session.h"
#include "platform/sdl/window/video.h"
#include "platform/sdl/window/window.h"

namespace ostravik {

class SdlKit : public Kit {
 public:
  explicit SdlKit(KitOptions options);
  SdlKit(const SdlKit&) = delete;
  SdlKit& operator=(const SdlKit&) = delete;
  ~SdlKit() override;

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
  FrameInput ReadDevices() override;
  int RandomUpTo(int n) override;
  void ReseedRandom() override;
  void UseSeed(uint32_t seed) override;
  uint32_t GetTickCount() override;
  bool SaveScreenshot(const char* path) override;
  void ShowOverlay(const std::vector<std::string>& lines) override;
  void FinishLoading() override;

  const Canvas& canvas() const { return canvas_; }
  ImageStore& images() { return images_; }
  const Window& window() const { return window_; }
  bool paused() const { return session_ && session_->paused(); }
  // After KitInit.
  const MasterVolume& volume() const { return session_->volume(); }
  // Null before KitInit.
  SoundBank* sounds() { return sounds_.get(); }

 private:
  bool StartVideo();
  void StartAudio();
  // The player's session takes the window's events; the rest are the game's input.
  void HandleEvent(const SDL_Event& event);
  // Waits while the window is in the background or the player has paused:
  // nothing advances and the sound stands still with the game. False when a
  // stop was requested while waiting.
  bool StandStill();
  bool Closed() const { return session_ && session_->closed(); }
  // What every frame does, whether it is presented or not.
  void KeepUpWithTheFrame();
  std::string Resolve(const char* path) const;

  KitOptions options_;
  AbsentAssetFolders absent_folders_{options_.asset_root,
                                     [this](const std::string& why) { window_.Tell(why); }};
  bool initialised_ = false;
  bool windowed_ = true;
  HeadlessPacer headless_pacer_;
  std::string title_;
  Color clear_color_ = 0;
  Color color_key_ = 0;
  Canvas canvas_;
  // Decodes the pictures and sounds the game loads; stopped before the
  // libraries it calls are shut down.
  std::shared_ptr<DecodeWorker> worker_ = std::make_shared<DecodeWorker>();
  ImageStore images_{worker_};
  TextRenderer text_;
  Overlay overlay_;
  AudioDevice audio_;
  std::unique_ptr<SoundBank> sounds_;
  Input input_;
  Video video_;
  Window window_;
  std::optional<SettingsFile> settings_file_;
  // From KitInit on.
  std::optional<PlayerSession> session_;
  std::mt19937 twister_;
};

}  // namespace ostravik
