/*
 * Implements the game's Kit on SDL by passing each call to the part that does the work: canvas,
 * image store, sound bank, input, window or player session. KitInit brings the parts up and KitEnd
 * takes them down. In between, a frame runs through PumpWindowMessages, the drawing calls and then
 * PresentFrame or EndUnshownFrame, which also take in finished decoding. Without a window the same
 * calls work, but pumping only waits on the headless pacer and presenting shows nothing.
 */
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>

#include "platform/kit_options.h"
#include "platform/os/allocator.h"
#include "platform/os/host_turn.h"
#include "platform/sdl/files/asset_path.h"
#include "platform/sdl/input/controller_mappings.h"
#include "platform/sdl/input/keyboard_layout.h"
#include "platform/sdl/random_up_to.h"
#include "platform/sdl/report.h"
#include "platform/sdl/sdl_kit_impl.h"
#include "platform/sdl/window/screenshot.h"

namespace ostravik {
namespace {

// How long PumpWindowMessages waits at a time while the game stands still.
constexpr Uint32 InactiveWaitMs = 10;
constexpr int OwnMappingBytes = 256 * 1024;

// Cut to 32 bits, so the count wraps to 0 after about 49.7 days; the steady clock does not jump
// when the system time is set.
uint32_t MonotonicMilliseconds() {
  const auto since_boot = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_boot).count());
}

}  // namespace

// options_ is the first field of the class, so absent_folders_, which is built from
// options_.asset_root, finds it already filled.
SdlKit::SdlKit(KitOptions options) : options_(std::move(options)) {}

// Does nothing more if KitEnd has already run or KitInit never succeeded in starting SDL.
SdlKit::~SdlKit() { KitEnd(); }

// Needs session_, whose settings shape the window and the key layout. On failure it cleans up
// nothing itself: KitInit answers false with KitEnd.
bool SdlKit::StartVideo() {
  if (!video_.Start()) return false;
  AddControllerMappings(options_.settings_folder);
  const Settings& settings = session_->settings();
  if (!OpenWindow(window_, title_, options_, windowed_, settings)) return false;
  input_.SetLayout(settings.keyboard);
  input_.Start();
  return true;
}

void SdlKit::StartAudio() {
  audio_.Open(options_.headless || options_.mute);
  // The bank is made even when the device did not open; it is told so through is_open().
  sounds_ =
      std::make_unique<SoundBank>(audio_.MakeOutput(options_.headless), audio_.is_open(), worker_);
  session_->Hear(&sounds_->output());
}

// Returns 0 on success and -1 on failure. A second call while the kit is up changes nothing and
// returns 0.
int SdlKit::KitInit() {
  if (initialised_) return 0;
  // Pictures and sounds are large and long-lived: with a fixed threshold
  // every large block is mapped on its own and goes back to the system when
  // freed, where glibc's moving threshold would let freed decoder buffers
  // fragment the heap and the resident size creep up over a play-through.
  MapLargeBlocksApart(OwnMappingBytes);
  // The game's own handlers decide what SIGINT and SIGTERM do.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(0) != 0) {
    ReportProblem("SDL", SDL_GetError());
    return -1;
  }
  // Set before the remaining steps, so that KitEnd can undo a start that fails halfway.
  initialised_ = true;
  // A headless run, or one without a settings folder, has no settings file, and KeepSettingsIn
  // gets null below.
  if (!options_.headless && !options_.settings_folder.empty()) {
    settings_file_.emplace(options_.settings_folder);
  }
  session_.emplace(SessionParts{window_, canvas_, text_, SDL_GetTicks64},
                   KeepSettingsIn(settings_file_ ? &*settings_file_ : nullptr), options_.mute);
  session_->UseAssists(options_.assists, [this](const Assists& assists) {
    window_.SetSpeed(assists.speed);
    if (options_.assists_changed) options_.assists_changed(assists);
  });
  if (!options_.headless && !StartVideo()) {
    KitEnd();
    return -1;
  }
  // Exists just when the window opened, which PresentFrame relies on when it uses it without a
  // check.
  if (window_.is_open()) file_wait_notice_.emplace(window_, text_);
  StartAudio();
  // A missing font is reported but does not fail the start.
  if (!text_.Open(DefaultFontPath(), options_.prepared_characters)) {
    window_.Tell(std::string("The game's font (") + DefaultFontPath() +
                 ") cannot be opened, so no text is drawn.");
  }
  ReseedRandom();
  return 0;
}

// Takes things down from user to used: the session ends before the sound bank whose output it was
// given, the bank goes before the audio device, the worker stops before the image and font
// libraries, and SDL itself goes last.
void SdlKit::KitEnd() {
  if (!initialised_) return;
  session_->End();
  file_wait_notice_.reset();
  worker_->Stop();
  sounds_.reset();
  audio_.Close();
  text_.Close();
  if (TTF_WasInit()) TTF_Quit();
  input_.Stop();
  window_.Close();
  video_.Stop();
  IMG_Quit();
  SDL_Quit();
  initialised_ = false;
}

void SdlKit::HandleEvent(const SDL_Event& event) {
  if (!session_->Handle(event)) input_.HandleEvent(event);
}

bool SdlKit::StandStill() {
  // May be empty, which the loop below treats as no request to stop.
  const auto& stop_requested = options_.stop_requested;
  TellHostStandingStill(true);
  const bool went_on = session_->StandStill([this, &stop_requested] {
    SDL_Event event;
    // The wait is limited to 10 ms, so the pad and the stop request are still looked at when no
    // event arrives.
    if (SDL_WaitEventTimeout(&event, InactiveWaitMs)) HandleEvent(event);
    session_->HandlePad(input_.ReadDevice());
    return !(stop_requested && stop_requested());
  });
  // What was pressed meanwhile went to the pause screen, not to the game.
  input_.ForgetPresses();
  window_.ResetPace();
  TellHostStandingStill(false);
  return went_on;
}

// Returns -1 once the game should end, otherwise 0. Events and the pad are handled before the
// StandsStill check, so a pause they bring about takes hold in this same call.
int SdlKit::PumpWindowMessages() {
  if (Closed()) return -1;
  if (!window_.is_open()) {
    headless_pacer_.Wait();
    return 0;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  session_->HandlePad(input_.ReadDevice());
  if (session_->StandsStill() && !StandStill()) return -1;
  session_->Update();
  // Sampled after any standstill, when ForgetPresses has already dropped the presses made during
  // it.
  input_.Sample(true);
  // Asked again, since the events handled above may have closed the session.
  return Closed() ? -1 : 0;
}

// Just stores the choice; StartVideo reads it when KitInit opens the window.
void SdlKit::ChangeWindowMode(int windowed) { windowed_ = windowed != 0; }

// Null becomes an empty title. It is kept as well as passed on, because StartVideo needs it to
// open the window.
void SdlKit::SetWindowTitle(const char* title) {
  title_ = title ? title : "";
  window_.SetTitle(title_);
}

// The picture is always 640 x 480; the window scales it to any display.
void SdlKit::SetScreenMode(int, int, int, int) {}

// The canvas is the only draw target there is.
void SdlKit::SelectBackBuffer() {}

void SdlKit::SetClearColor(int r, int g, int b) { clear_color_ = PackColor(r, g, b); }

void SdlKit::ClearBackBuffer() { canvas_.Clear(clear_color_); }

// Loading is polled even without a window. The overlay is laid over the canvas first and the
// session's notice over that.
void SdlKit::PresentFrame() {
  KeepUpWithTheFrame();
  if (window_.is_open()) {
    const uint32_t* picture = session_->WithNotice(overlay_.Over(canvas_.pixels(), text_));
    file_wait_notice_->Shown(picture);
    window_.Present(picture, worker_->SpareWork());
  }
}

void SdlKit::EndUnshownFrame() { KeepUpWithTheFrame(); }

// Takes in what was decoded meanwhile and moves the headless sound clock on
// by one frame.
void SdlKit::KeepUpWithTheFrame() {
  images_.Poll();
  if (sounds_) {
    sounds_->Poll();
    sounds_->output().AdvanceFrame();
  }
}

void SdlKit::FinishLoading() {
  // Comes before the polls, so that they can take in what the worker has just finished.
  worker_->FinishAll();
  images_.Poll();
  if (sounds_) sounds_->Poll();
}

void SdlKit::SetColorKey(int r, int g, int b) { color_key_ = PackColor(r, g, b); }

// The loaders check `path` for null before they call this.
std::string SdlKit::Resolve(const char* path) const {
  return ResolveAssetPath(options_.asset_root, path);
}

// Uses the colour key set at the time of the call, so SetColorKey has to come first.
ImageHandle SdlKit::LoadImageFile(const char* path, int) {
  if (!path || absent_folders_.Skip(path)) return -1;
  return images_.Load(Resolve(path), color_key_);
}

int SdlKit::LoadImageCells(const char* path, int count, int columns, int rows, int cell_width,
                           int cell_height, ImageHandle* handles_out, int) {
  if (!path || !handles_out) return -1;
  if (absent_folders_.Skip(path)) {
    // Every cell gets -1, so the caller is not left with unset handles; a negative count writes
    // nothing.
    std::fill_n(handles_out, std::max(count, 0), -1);
    return -1;
  }
  return images_.LoadCells(Resolve(path), color_key_, count, columns, rows, cell_width, cell_height,
                           handles_out)
             ? 0
             : -1;
}

// An unknown handle leaves both outputs as they were, and either pointer may be null.
void SdlKit::QueryImageSize(ImageHandle handle, int* width_out, int* height_out) {
  int width = 0, height = 0;
  if (!images_.Size(handle, width, height)) return;
  if (width_out) *width_out = width;
  if (height_out) *height_out = height;
}

void SdlKit::BlitImage(int x, int y, ImageHandle handle, int transparent) {
  if (Picture* image = images_.Find(handle)) canvas_.Blit(*image, x, y, transparent != 0);
}

// A pivot of (0, 0), scale 1 and angle 0 leave mirroring as the one change.
void SdlKit::BlitImageMirrored(int x, int y, ImageHandle handle, int transparent) {
  if (Picture* image = images_.Find(handle)) {
    canvas_.BlitPivoted(*image, x, y, 0, 0, 1, 0, transparent != 0, true);
  }
}

void SdlKit::BlitImageRotated(int cx, int cy, double scale, double angle, ImageHandle handle,
                              int transparent, int mirrored) {
  if (Picture* image = images_.Find(handle)) {
    // The pivot is the picture's middle in whole pixels: 33 wide gives 16.
    canvas_.BlitPivoted(*image, cx, cy, image->width() / 2, image->height() / 2, scale, angle,
                        transparent != 0, mirrored != 0);
  }
}

void SdlKit::BlitImagePivoted(int x, int y, int px, int py, double scale, double angle,
                              ImageHandle handle, int transparent, int mirrored) {
  if (Picture* image = images_.Find(handle)) {
    canvas_.BlitPivoted(*image, x, y, px, py, scale, angle, transparent != 0, mirrored != 0);
  }
}

void SdlKit::PaintBox(int x1, int y1, int x2, int y2, Color color, int filled) {
  canvas_.PaintBox(x1, y1, x2, y2, color, filled != 0);
}

// Any mode but BlendAlpha means full opacity, 255, whatever the parameter says.
void SdlKit::SetBlend(int mode, int parameter) {
  canvas_.SetOpacity(mode == BlendAlpha ? parameter : 255);
}

void SdlKit::DrawText(int x, int y, Color color, const std::string& text) {
  text_.Draw(canvas_, x, y, color, text);
}

// Gives -1 before KitInit and after KitEnd too, when there is no sound bank.
SoundHandle SdlKit::LoadSoundFile(const char* path) {
  if (!sounds_ || !path || absent_folders_.Skip(path)) return -1;
  return sounds_->Load(Resolve(path));
}

// The game always starts from the beginning, so `from_start` changes nothing.
void SdlKit::StartSound(SoundHandle handle, int mode, int) {
  if (sounds_) sounds_->Start(handle, mode == PlayLoop);
}

void SdlKit::HaltSound(SoundHandle handle) {
  if (sounds_) sounds_->Halt(handle);
}

// Without a sound bank the answer is -1, not 0, so test for more than nonzero.
int SdlKit::IsSoundPlaying(SoundHandle handle) { return sounds_ ? sounds_->IsPlaying(handle) : -1; }

void SdlKit::SetSoundVolume(int volume, SoundHandle handle) {
  if (sounds_) sounds_->SetVolume(handle, volume);
}

void SdlKit::HaltAllSounds() {
  if (sounds_) sounds_->HaltAll();
}

FrameInput SdlKit::ReadDevices() { return input_.Frame(); }

// The namespace is spelled out because the plain name would find this method instead of the free
// function.
int SdlKit::RandomUpTo(int n) { return ostravik::RandomUpTo(twister_, n); }

// --seed fixes both the generator and the tick count.
void SdlKit::ReseedRandom() { twister_.seed(GetTickCount()); }

// The tick count follows at once, the generator at the next ReseedRandom.
void SdlKit::UseSeed(uint32_t seed) { options_.seed = seed; }

// With a seed set the tick count stands still, so each ReseedRandom restarts the same sequence.
uint32_t SdlKit::GetTickCount() { return options_.seed ? *options_.seed : MonotonicMilliseconds(); }

bool SdlKit::SaveScreenshot(const char* path) { return path && SavePng(canvas_.pixels(), path); }

void SdlKit::ShowOverlay(const std::vector<std::string>& lines) { overlay_.Show(lines); }

std::unique_ptr<Kit> MakeSdlKit(const KitOptions& options) {
  return std::make_unique<SdlKit>(options);
}

}  // namespace ostravik
