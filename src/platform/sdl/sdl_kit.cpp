#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>

#include "platform/kit_options.h"
#include "platform/os/allocator.h"
#include "platform/os/display.h"
#include "platform/os/host_turn.h"
#include "platform/os/local_time.h"
#include "platform/sdl/files/asset_path.h"
#include "platform/sdl/input/controller_mappings.h"
#include "platform/sdl/input/keyboard_layout.h"
#include "platform/sdl/random_up_to.h"
#include "platform/sdl/report.h"
#include "platform/sdl/sdl_kit_impl.h"
#include "platform/sdl/sound/quiet_sound_library.h"
#include "platform/sdl/window/screenshot.h"

namespace ostravik {
namespace {

// How long PumpWindowMessages waits at a time while the game stands still.
constexpr Uint32 InactiveWaitMs = 10;
constexpr uint64_t HeadlessHostTurnMs = 50;
#ifdef __EMSCRIPTEN__
constexpr bool SaveSettingsOnChange = true;
#else
constexpr bool SaveSettingsOnChange = false;
#endif
constexpr int OwnMappingBytes = 256 * 1024;

uint32_t MonotonicMilliseconds() {
  const auto since_boot = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_boot).count());
}

// The driver that opens with no sound card: SDL's dummy, which plays into
// nothing on a thread of its own. A page without threads cannot run it, but
// its own output opens anywhere; a headless run keeps virtual time and never
// plays on it.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr const char* DummyAudioDriver = "emscripten";
#else
constexpr const char* DummyAudioDriver = "dummy";
#endif

bool OpenMixer(bool dummy_driver) {
  // Overriding, or an SDL_AUDIODRIVER in the environment would win.
  if (dummy_driver) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, DummyAudioDriver, SDL_HINT_OVERRIDE);
  }
  bool open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (open && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
  }
  if (dummy_driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return open;
}

}  // namespace

SdlKit::SdlKit(KitOptions options) : options_(std::move(options)) {}

SdlKit::~SdlKit() { KitEnd(); }

bool SdlKit::StartVideo() {
  if (const std::string why = WhyNoDisplay(); !why.empty()) {
    ReportProblem("display", why + "; run with --headless to play without a window");
    return false;
  }
  constexpr Uint32 Video = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK;
  if (SDL_InitSubSystem(Video) != 0) {
    ReportProblem("display", std::string("cannot start (") + SDL_GetError() +
                                 "); run with --headless to play without a window");
    return false;
  }
  subsystems_ |= Video;
  AddControllerMappings(options_.settings_folder);
  // Without a display SDL quietly picks a driver that shows nothing.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
    ReportProblem("display",
                  "cannot connect to a display; run with --headless to play "
                  "without a window");
    return false;
  }
  // Options on the command line win over the settings for their run.
  const bool fullscreen = options_.fullscreen || !windowed_ || settings_.fullscreen;
  const int scale = options_.scale > 0 ? options_.scale : settings_.scale;
  const std::optional<WindowSize> size = options_.scale > 0 ? std::nullopt : settings_.size;
  if (!window_.Open(title_, fullscreen, scale, size)) return false;
  input_.SetLayout(settings_.keyboard);
  input_.Start();
  return true;
}

void SdlKit::StartAudio() {
  const bool dummy = options_.headless || options_.mute;
  Mix_Init(MIX_INIT_MP3);
  {
    const QuietSoundLibrary quiet;
    audio_open_ = OpenMixer(dummy);
  }
  if (!audio_open_ && !dummy) {
    const std::string why = SDL_GetError();
    audio_open_ = OpenMixer(true);
    if (audio_open_) ReportProblem("sound", "no audio device (" + why + "); the game runs silent");
  }
  if (!audio_open_) {
    ReportProblem("sound",
                  std::string("cannot start (") + SDL_GetError() + "); the game runs silent");
  }
  std::unique_ptr<VoiceOutput> output;
  if (options_.headless || !audio_open_) {
    output = std::make_unique<VirtualOutput>();
  } else {
    output = std::make_unique<MixerOutput>();
  }
  sounds_ = std::make_unique<SoundBank>(std::move(output), audio_open_, worker_);
  sounds_->output().SetMasterGain(volume_.Gain());
}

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
  initialised_ = true;
  if (!options_.headless && !options_.settings_folder.empty()) {
    settings_file_.emplace(options_.settings_folder);
    settings_ = settings_file_->settings();
  }
  volume_ = MasterVolume(settings_.volume, settings_.mute);
  if (!options_.headless && !StartVideo()) {
    KitEnd();
    return -1;
  }
  StartAudio();
  if (!text_.Open(DefaultFontPath(), options_.prepared_characters)) {
    TellPlayer(std::string("The game's font (") + DefaultFontPath() +
               ") cannot be opened, so no text is drawn.");
  }
  ReseedRandom();
  return 0;
}

void SdlKit::KitEnd() {
  if (!initialised_) return;
  if (settings_file_) settings_file_->Save(settings_);
  worker_->Stop();
  sounds_.reset();
  if (audio_open_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_open_ = false;
  }
  Mix_Quit();
  text_.Close();
  if (TTF_WasInit()) TTF_Quit();
  input_.Stop();
  window_.Close();
  if (subsystems_) SDL_QuitSubSystem(subsystems_);
  subsystems_ = 0;
  IMG_Quit();
  SDL_Quit();
  initialised_ = false;
  closed_ = true;
}

void SdlKit::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat) break;
      if (const WindowAction action =
              KeyAction(event.key.keysym.sym, event.key.keysym.mod, paused_);
          action != WindowAction::None) {
        Act(action);
      } else {
        input_.HandleEvent(event);
      }
      break;
    case SDL_MOUSEMOTION:
      cursor_.Moved(SDL_GetTicks64());
      break;
    default:
      input_.HandleEvent(event);
      break;
  }
}

void SdlKit::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      active_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      active_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A window the player has resized opens at that size next time.
      if (!window_.fullscreen() && window_.size() != window_.opened_size()) {
        settings_.size = window_.size();
        settings_.scale = 0;
      }
      pause_shown_ = false;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      pause_shown_ = false;
      break;
    default:
      break;
  }
}

// What the window's own keys and buttons do; the game never sees them act.
void SdlKit::Act(WindowAction action) {
  switch (action) {
    case WindowAction::None:
      return;
    case WindowAction::ToggleFullscreen:
      window_.ToggleFullscreen();
      settings_.fullscreen = window_.fullscreen();
      SettingsChanged();
      ShowNotice(window_.fullscreen() ? "fullscreen (F11: window)" : "window (F11: fullscreen)");
      break;
    case WindowAction::Screenshot:
      SaveTimedScreenshot();
      break;
    case WindowAction::Pause:
      paused_ = true;
      break;
    case WindowAction::Resume:
      paused_ = false;
      break;
    case WindowAction::Quit:
      closed_ = true;
      break;
    case WindowAction::Louder:
    case WindowAction::Quieter:
    case WindowAction::ToggleMute:
      ChangeVolume(action);
      break;
  }
  pause_shown_ = false;
}

void SdlKit::ActOnPad() {
  Act(PadAction(pad_controls_.Next(PadControls(input_.ReadDevice())), paused_));
}

// A page is closed rather than quit, so there the player's settings are
// written as soon as they change; elsewhere once, when the kit ends.
void SdlKit::SettingsChanged() {
  if (SaveSettingsOnChange && settings_file_) settings_file_->Save(settings_);
}

void SdlKit::ChangeVolume(WindowAction action) {
  // A --mute run has no sound device to be louder on.
  if (options_.mute) {
    ShowNotice("no sound in this run (--mute)");
    return;
  }
  if (action == WindowAction::Louder) volume_.Louder();
  if (action == WindowAction::Quieter) volume_.Quieter();
  if (action == WindowAction::ToggleMute) volume_.ToggleMute();
  settings_.volume = volume_.level();
  settings_.mute = volume_.muted();
  SettingsChanged();
  if (sounds_) sounds_->output().SetMasterGain(volume_.Gain());
  ShowNotice(volume_.muted() ? std::string("muted (M: sound on)")
                             : "volume " + std::to_string(volume_.level()) + " / " +
                                   std::to_string(MasterVolume::Steps));
}

void SdlKit::TellPlayer(const std::string& words) {
  if (!window_.is_open()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Ostravik", words.c_str(), window_.handle());
  // The box kept the window from drawing while it was up.
  window_.ResetPace();
}

void SdlKit::ShowNotice(std::string words) { notice_.Show(std::move(words), SDL_GetTicks64()); }

void SdlKit::SaveTimedScreenshot() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto millisecond =
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000;
  const std::string path =
      FreeScreenshotPath(".", ScreenshotName(LocalTimeNow(), static_cast<int>(millisecond)));
  if (SavePng(canvas_.pixels(), path)) {
    ShowNotice("screenshot " + std::filesystem::path(path).filename().string());
  }
}

bool SdlKit::StandStill() {
  if (sounds_) sounds_->output().Pause(true);
  SDL_Event event;
  const auto& stop_requested = options_.stop_requested;
  bool stopped = false;
  while ((!active_ || paused_) && !closed_ && !stopped) {
    // A notice on the pause screen goes when its time is up.
    if (notice_on_pause_ && !notice_.Visible(SDL_GetTicks64())) pause_shown_ = false;
    if (paused_ && !pause_shown_) ShowPauseScreen();
    if (SDL_WaitEventTimeout(&event, InactiveWaitMs)) HandleEvent(event);
    ActOnPad();
    ShowCursorIfDue();
    stopped = stop_requested && stop_requested();
  }
  if (sounds_) sounds_->output().Pause(false);
  // What was pressed meanwhile went to the pause screen, not to the game.
  input_.ForgetPresses();
  window_.ResetPace();
  return !stopped;
}

// Over the picture the game presented last, which the back buffer still
// holds: the game draws its next frame only after this pump returns.
void SdlKit::ShowPauseScreen() {
  const uint64_t now = SDL_GetTicks64();
  const uint32_t* paused = pause_screen_.Compose(canvas_.pixels(), text_, volume_, options_.mute);
  window_.Show(notice_.Over(paused, text_, now));
  notice_on_pause_ = notice_.Visible(now);
  pause_shown_ = true;
}

void SdlKit::ShowCursorIfDue() {
  const bool visible = cursor_.Visible(SDL_GetTicks64(), window_.fullscreen());
  if (visible == cursor_shown_) return;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  cursor_shown_ = visible;
}

// Headless frames run as fast as they go; a page still gets a turn now and
// then, so that it stays responsive and shows what the game prints.
void SdlKit::GiveHostHeadlessTurn() {
  const uint64_t now = SDL_GetTicks64();
  if (now - last_host_turn_ms_ < HeadlessHostTurnMs) return;
  GiveHostATurn();
  last_host_turn_ms_ = SDL_GetTicks64();
}

int SdlKit::PumpWindowMessages() {
  if (closed_) return -1;
  if (!window_.is_open()) {
    GiveHostHeadlessTurn();
    return 0;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  ActOnPad();
  if ((!active_ || paused_) && !closed_ && !StandStill()) return -1;
  ShowCursorIfDue();
  input_.Sample(true);
  return closed_ ? -1 : 0;
}

void SdlKit::ChangeWindowMode(int windowed) { windowed_ = windowed != 0; }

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

void SdlKit::PresentFrame() {
  KeepUpWithTheFrame();
  const uint32_t* picture = notice_.Over(canvas_.pixels(), text_, SDL_GetTicks64());
  // Without a worker thread, decoding takes the time frames leave over.
  if (DecodeWorker::HasThread()) {
    window_.Present(picture);
  } else {
    window_.Present(picture, [this] { return worker_->RunQueuedJob(); });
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
  worker_->FinishAll();
  images_.Poll();
  if (sounds_) sounds_->Poll();
}

void SdlKit::SetColorKey(int r, int g, int b) { color_key_ = PackColor(r, g, b); }

std::string SdlKit::Resolve(const char* path) const {
  return ResolveAssetPath(options_.asset_root, path);
}

ImageHandle SdlKit::LoadImageFile(const char* path, int) {
  if (!path || absent_folders_.Skip(path)) return -1;
  return images_.Load(Resolve(path), color_key_);
}

int SdlKit::LoadImageCells(const char* path, int count, int columns, int rows, int cell_width,
                           int cell_height, ImageHandle* handles_out, int) {
  if (!path || !handles_out) return -1;
  if (absent_folders_.Skip(path)) {
    std::fill_n(handles_out, std::max(count, 0), -1);
    return -1;
  }
  return images_.LoadCells(Resolve(path), color_key_, count, columns, rows, cell_width, cell_height,
                           handles_out)
             ? 0
             : -1;
}

void SdlKit::QueryImageSize(ImageHandle handle, int* width_out, int* height_out) {
  const Picture* image = images_.Find(handle);
  if (!image) return;
  if (width_out) *width_out = image->width();
  if (height_out) *height_out = image->height();
}

void SdlKit::BlitImage(int x, int y, ImageHandle handle, int transparent) {
  if (Picture* image = images_.Find(handle)) canvas_.Blit(*image, x, y, transparent != 0);
}

void SdlKit::BlitImageMirrored(int x, int y, ImageHandle handle, int transparent) {
  if (Picture* image = images_.Find(handle)) {
    canvas_.BlitPivoted(*image, x, y, 0, 0, 1, 0, transparent != 0, true);
  }
}

void SdlKit::BlitImageRotated(int cx, int cy, double scale, double angle, ImageHandle handle,
                              int transparent, int mirrored) {
  if (Picture* image = images_.Find(handle)) {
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

void SdlKit::SetBlend(int mode, int parameter) {
  canvas_.SetOpacity(mode == BlendAlpha ? parameter : 255);
}

void SdlKit::DrawText(int x, int y, Color color, const std::string& text) {
  text_.Draw(canvas_, x, y, color, text);
}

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

int SdlKit::IsSoundPlaying(SoundHandle handle) { return sounds_ ? sounds_->IsPlaying(handle) : -1; }

void SdlKit::SetSoundVolume(int volume, SoundHandle handle) {
  if (sounds_) sounds_->SetVolume(handle, volume);
}

FrameInput SdlKit::ReadDevices() {
  const PadReading& reading = input_.reading();
  FrameInput devices{PadBitsOf(reading), reading.hat, reading.stick_x, reading.stick_y, 0};
  for (size_t i = 0; i < std::size(BattleKeys); ++i) {
    if (input_.KeyHeld(ScancodeOfDirectInput(BattleKeys[i]))) {
      devices.keys = static_cast<uint8_t>(devices.keys | (1u << i));
    }
  }
  return devices;
}

int SdlKit::RandomUpTo(int n) { return ostravik::RandomUpTo(twister_, n); }

void SdlKit::ReseedRandom() {
  twister_.seed(options_.seed ? *options_.seed : MonotonicMilliseconds());
}

uint32_t SdlKit::GetTickCount() { return options_.seed ? *options_.seed : MonotonicMilliseconds(); }

bool SdlKit::SaveScreenshot(const char* path) { return path && SavePng(canvas_.pixels(), path); }

std::unique_ptr<Kit> MakeSdlKit(const KitOptions& options) {
  return std::make_unique<SdlKit>(options);
}

std::string KeyboardHelp() { return "Keyboard (drives controller 1):\n" + KeyboardLayoutText(); }

}  // namespace ostravik
