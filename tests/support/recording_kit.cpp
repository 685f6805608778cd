/*
 * Turns kit calls into log lines and keeps just enough state to answer them. The Kit overrides log
 * through Record before they change state, so the log follows call order. Loads append to images_
 * or sounds_, and a handle is the entry's index plus a base that the lookups subtract again;
 * entries are never removed, so handles stay valid. The input setters and the script both write
 * input_, which HoldDevices then passes on as the frame's input. Sizes, failing paths and the
 * colour key must be set before the load they concern.
 */
#include "support/recording_kit.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

namespace ostravik::testing {

namespace {

// Image handles count from 1000 and sound handles from 1, so a log line tells them apart.
constexpr ImageHandle FirstImage = 1000;
constexpr SoundHandle FirstSound = 1;

// Without a format or precision, to_chars gives the shortest text that reads back exactly. The
// type matters: 0.1f gives "0.1", but the same float widened to double first gives
// "0.10000000149011612".
template <typename T>
std::string ShortestText(T value) {
  // Ample for the shortest form of a double, so result.ec needs no check. No terminator is
  // written; result.ptr marks the end.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void Write(std::ostringstream& out, int value) { out << value; }
void Write(std::ostringstream& out, unsigned value) { out << value; }
void Write(std::ostringstream& out, double value) { out << Num(value); }
// Quotes inside the text are not escaped, so an expected line must hold them as they are.
void Write(std::ostringstream& out, const std::string& value) { out << '"' << value << '"'; }
void Write(std::ostringstream& out, const char* value) { Write(out, std::string(value)); }

}  // namespace

std::string Num(double value) { return ShortestText(value); }
std::string Num(float value) { return ShortestText(value); }

// 5489 is std::mt19937::default_seed, the value seed_ starts with, so a ReseedRandom before any
// other seeding restarts this same sequence.
RecordingKit::RecordingKit() : twister_(5489u) {}

// Defined here rather than in the header because only this file calls it; a call from another file
// would not link.
template <typename... Args>
void RecordingKit::Record(const char* operation, const Args&... args) {
  std::ostringstream out;
  out << operation << '(';
  // The comma fold runs left to right, so arguments are written in call order and first drops the
  // comma before the first one. With no arguments the line is still "KitInit()".
  bool first = true;
  ((out << (first ? "" : ","), Write(out, args), first = false), ...);
  out << ')';
  log_.push_back(out.str());
}

// Changes one part of input_ and keeps the rest, then hands over the whole state again. Without
// HoldDevices the new value would wait for the next scripted frame or setter.
void RecordingKit::SetPad(PadBits pad) {
  input_.pad = pad;
  HoldDevices();
}

void RecordingKit::SetHat(int hat) {
  input_.hat = hat;
  HoldDevices();
}

void RecordingKit::SetStick(int x, int y) {
  input_.stick_x = x;
  input_.stick_y = y;
  HoldDevices();
}

void RecordingKit::SetKey(int scan_code, bool down) {
  auto& keys = input_.keys;
  // Removing the code first keeps it in the list once when a held key is pressed again, and makes
  // releasing a key that is not held harmless.
  keys.erase(std::remove(keys.begin(), keys.end(), scan_code), keys.end());
  if (down) keys.push_back(scan_code);
  HoldDevices();
}

void RecordingKit::SetInput(const InputFrame& frame) {
  input_ = frame;
  HoldDevices();
}

void RecordingKit::HoldDevices() { UseFrameInput(DevicesNow()); }

FrameInput RecordingKit::DevicesNow() const {
  FrameInput devices{input_.pad, input_.hat, input_.stick_x, input_.stick_y, 0};
  for (size_t i = 0; i < std::size(BattleKeys); ++i) {
    if (std::find(input_.keys.begin(), input_.keys.end(), BattleKeys[i]) != input_.keys.end()) {
      // Bit i stands for BattleKeys[i]: holding entries 0 and 2 gives 1 | 4 = 5. The cast to
      // uint8_t leaves room for indexes 0 to 7.
      devices.keys = static_cast<uint8_t>(devices.keys | (1u << i));
    }
  }
  return devices;
}

// Replaces whatever is left of an earlier script, while QueueRandom appends. The first frame takes
// effect at the next PumpWindowMessages, not here.
void RecordingKit::ScriptInput(std::vector<InputFrame> frames) {
  script_.assign(frames.begin(), frames.end());
}

void RecordingKit::QueueRandom(std::initializer_list<int> values) {
  random_queue_.insert(random_queue_.end(), values.begin(), values.end());
}

// LoadImageFile copies the size into the image's entry, so a change here does not reach images
// already loaded.
void RecordingKit::SetImageSize(const std::string& path, int width, int height) {
  image_sizes_[path] = {width, height};
}

void RecordingKit::SetSoundPlaying(SoundHandle handle, bool playing) {
  const int index = handle - FirstSound;
  // Handles outside the loaded range, such as the -1 of a failed load, are ignored. A pinned sound
  // can still be changed here and stays pinned.
  if (index >= 0 && index < static_cast<int>(sounds_.size())) sounds_[index].playing = playing;
}

void RecordingKit::PinSoundPlaying(SoundHandle handle, bool playing) {
  const int index = handle - FirstSound;
  if (index >= 0 && index < static_cast<int>(sounds_.size())) {
    sounds_[index].playing = playing;
    // From now on StartSound, HaltSound and HaltAllSounds leave playing alone; no method clears
    // the pin.
    sounds_[index].pinned = true;
  }
}

std::vector<std::string> RecordingKit::Calls(const std::string& operation) const {
  std::vector<std::string> lines;
  const std::string prefix = operation + "(";
  for (const auto& line : log_) {
    // rfind from position 0 can match only at the start of the line, so a name inside a text
    // argument does not count.
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  }
  return lines;
}

int RecordingKit::Count(const std::string& operation) const {
  return static_cast<int>(Calls(operation).size());
}

bool RecordingKit::Contains(const std::string& line) const {
  return std::find(log_.begin(), log_.end(), line) != log_.end();
}

std::vector<std::string> RecordingKit::From(const std::string& line) const {
  const auto it = std::find(log_.begin(), log_.end(), line);
  return std::vector<std::string>(it, log_.end());
}

const RecordingKit::LoadedImage* RecordingKit::Image(ImageHandle handle) const {
  const int index = handle - FirstImage;
  if (index < 0 || index >= static_cast<int>(images_.size())) return nullptr;
  // Points into images_, which may move when it grows: use it before the next image load.
  return &images_[index];
}

// A failed load adds no entry, so its path answers -1 as well.
ImageHandle RecordingKit::HandleOf(const std::string& path) const {
  for (size_t i = 0; i < images_.size(); ++i) {
    if (images_[i].path == path) return FirstImage + static_cast<int>(i);
  }
  return -1;
}

SoundHandle RecordingKit::SoundOf(const std::string& path) const {
  for (size_t i = 0; i < sounds_.size(); ++i) {
    if (sounds_[i].path == path) return FirstSound + static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> RecordingKit::LoadedPaths() const { return load_order_; }

bool RecordingKit::Fails(const std::string& path) const {
  return std::find(failing_paths_.begin(), failing_paths_.end(), path) != failing_paths_.end();
}

// Takes the colour key in force at this moment; a later SetColorKey leaves the entry as it is. The
// first image gets 1000 + 1 - 1 = 1000.
ImageHandle RecordingKit::NewImage(const std::string& path, int width, int height) {
  images_.push_back({path, color_key_, width, height});
  return FirstImage + static_cast<int>(images_.size()) - 1;
}

int RecordingKit::KitInit() {
  Record("KitInit");
  return init_result;
}

void RecordingKit::KitEnd() { Record("KitEnd"); }

int RecordingKit::PumpWindowMessages() {
  Record("PumpWindowMessages");
  // With frames_until_close at 2, two calls answer 0 and the third -1; at 0 the first call already
  // closes. pumped_ is never reset, so the count runs from construction. A closing call takes no
  // frame from the script.
  if (frames_until_close >= 0 && pumped_ >= frames_until_close) return -1;
  ++pumped_;
  if (!script_.empty()) {
    // The scripted frame replaces the input whole, including anything set by hand, before the call
    // returns, so the game sees it in the frame it is about to run.
    input_ = script_.front();
    script_.pop_front();
    HoldDevices();
  }
  return 0;
}

void RecordingKit::ChangeWindowMode(int windowed) { Record("ChangeWindowMode", windowed); }
void RecordingKit::SetWindowTitle(const char* title) { Record("SetWindowTitle", title); }
void RecordingKit::SetScreenMode(int width, int height, int bits_per_pixel, int refresh_rate) {
  Record("SetScreenMode", width, height, bits_per_pixel, refresh_rate);
}
void RecordingKit::SelectBackBuffer() { Record("SelectBackBuffer"); }
void RecordingKit::SetClearColor(int r, int g, int b) { Record("SetClearColor", r, g, b); }
void RecordingKit::ClearBackBuffer() { Record("ClearBackBuffer"); }
void RecordingKit::PresentFrame() { Record("PresentFrame"); }

void RecordingKit::EndUnshownFrame() { Record("EndUnshownFrame"); }

void RecordingKit::SetColorKey(int r, int g, int b) {
  Record("SetColorKey", r, g, b);
  color_key_ = PackColor(r, g, b);
}

ImageHandle RecordingKit::LoadImageFile(const char* path, int hint) {
  Record("LoadImageFile", path, hint);
  // Noted before the failure check, so LoadedPaths lists failed loads too.
  load_order_.push_back(path);
  if (Fails(path)) return -1;
  const auto size = image_sizes_.find(path);
  return size == image_sizes_.end() ? NewImage(path, 0, 0)
                                    : NewImage(path, size->second.first, size->second.second);
}

// Each cell becomes an image of its own with consecutive handles: three cells loaded first get
// 1000, 1001 and 1002. The sheet's path enters load_order_ once, and SetImageSize has no say in
// the cells' size.
int RecordingKit::LoadImageCells(const char* path, int count, int columns, int rows, int cell_width,
                                 int cell_height, ImageHandle* handles_out, int hint) {
  Record("LoadImageCells", path, count, columns, rows, cell_width, cell_height, hint);
  load_order_.push_back(path);
  const bool fails = Fails(path);
  for (int i = 0; i < count; ++i) {
    // On failure every slot is still written, so the caller's array holds -1 rather than old
    // values.
    handles_out[i] = fails ? -1 : NewImage(path, cell_width, cell_height);
  }
  return fails ? -1 : 0;
}

void RecordingKit::QueryImageSize(ImageHandle handle, int* width_out, int* height_out) {
  Record("QueryImageSize", handle);
  const LoadedImage* image = Image(handle);
  // For an unknown handle the outputs keep what the caller had in them.
  if (image == nullptr) return;
  if (width_out != nullptr) *width_out = image->width;
  if (height_out != nullptr) *height_out = image->height;
}

void RecordingKit::BlitImage(int x, int y, ImageHandle handle, int transparent) {
  Record("BlitImage", x, y, handle, transparent);
}
void RecordingKit::BlitImageMirrored(int x, int y, ImageHandle handle, int transparent) {
  Record("BlitImageMirrored", x, y, handle, transparent);
}
void RecordingKit::BlitImageRotated(int cx, int cy, double scale, double angle, ImageHandle handle,
                                    int transparent, int mirrored) {
  Record("BlitImageRotated", cx, cy, scale, angle, handle, transparent, mirrored);
}
void RecordingKit::BlitImagePivoted(int x, int y, int px, int py, double scale, double angle,
                                    ImageHandle handle, int transparent, int mirrored) {
  Record("BlitImagePivoted", x, y, px, py, scale, angle, handle, transparent, mirrored);
}
void RecordingKit::PaintBox(int x1, int y1, int x2, int y2, Color color, int filled) {
  Record("PaintBox", x1, y1, x2, y2, color, filled);
}
// Kept beside the log so a test can ask for the blend in force after the log is cleared.
void RecordingKit::SetBlend(int mode, int parameter) {
  Record("SetBlend", mode, parameter);
  blend_mode_ = mode;
  blend_parameter_ = parameter;
}
void RecordingKit::DrawText(int x, int y, Color color, const std::string& text) {
  Record("DrawText", x, y, color, text);
}

SoundHandle RecordingKit::LoadSoundFile(const char* path) {
  Record("LoadSoundFile", path);
  load_order_.push_back(path);
  if (Fails(path)) return -1;
  sounds_.push_back({path});
  return FirstSound + static_cast<int>(sounds_.size()) - 1;
}

// The mode is only logged: a sound has no length here, so it counts as playing until it is halted
// or the test says otherwise.
void RecordingKit::StartSound(SoundHandle handle, int mode, int from_start) {
  Record("StartSound", handle, mode, from_start);
  const int index = handle - FirstSound;
  if (index >= 0 && index < static_cast<int>(sounds_.size()) && !sounds_[index].pinned) {
    sounds_[index].playing = true;
  }
}

void RecordingKit::HaltSound(SoundHandle handle) {
  Record("HaltSound", handle);
  const int index = handle - FirstSound;
  if (index >= 0 && index < static_cast<int>(sounds_.size()) && !sounds_[index].pinned) {
    sounds_[index].playing = false;
  }
}

void RecordingKit::HaltAllSounds() {
  Record("HaltAllSounds");
  for (LoadedSound& sound : sounds_) {
    if (!sound.pinned) sound.playing = false;
  }
}

int RecordingKit::IsSoundPlaying(SoundHandle handle) {
  Record("IsSoundPlaying", handle);
  const int index = handle - FirstSound;
  // Tells an unknown handle (-1) from a loaded sound that is silent (0).
  if (index < 0 || index >= static_cast<int>(sounds_.size())) return -1;
  return sounds_[index].playing ? 1 : 0;
}

void RecordingKit::SetSoundVolume(int volume, SoundHandle handle) {
  Record("SetSoundVolume", volume, handle);
}

// Logs the read and leaves the answer to the base Kit, as the stick, hat and key reads below do.
PadBits RecordingKit::ReadPadButtons(int pad) {
  Record("ReadPadButtons", pad);
  return Kit::ReadPadButtons(pad);
}

void RecordingKit::ReadPadStick(int* x_out, int* y_out, int pad) {
  Record("ReadPadStick", pad);
  Kit::ReadPadStick(x_out, y_out, pad);
}

int RecordingKit::ReadPadHat(int pad, int hat) {
  Record("ReadPadHat", pad, hat);
  return Kit::ReadPadHat(pad, hat);
}

int RecordingKit::IsKeyDown(int scan_code) {
  Record("IsKeyDown", scan_code);
  return Kit::IsKeyDown(scan_code);
}

// Answers from input_ directly, so it gives the devices' state even while the kit holds another
// frame's input.
FrameInput RecordingKit::ReadDevices() {
  Record("ReadDevices");
  return DevicesNow();
}

int RecordingKit::RandomUpTo(int n) {
  Record("RandomUpTo", n);
  // A queued value is returned as it is, without a check against n, and the twister does not
  // advance.
  if (!random_queue_.empty()) {
    const int value = random_queue_.front();
    random_queue_.pop_front();
    return value;
  }
  const uint64_t r = twister_();
  // Scales a 32-bit draw to 0..n: for n = 5, a draw of 2^31 gives 2^31 * 6 >> 32 = 3, and the
  // largest draw gives 5. The product needs the 64-bit types.
  return static_cast<int>((r * (static_cast<uint64_t>(n) + 1)) >> 32);
}

void RecordingKit::ReseedRandom() {
  Record("ReseedRandom");
  twister_.seed(seed_);
}

// As the real kit, whose tick count reads a fixed seed.
void RecordingKit::UseSeed(uint32_t seed) {
  Record("UseSeed", seed);
  // The twister keeps its place until ReseedRandom is called, unlike with SeedRandom, which
  // restarts it at once.
  seed_ = seed;
  tick_count = seed;
}

// Time stands still between calls; it moves only when the test or UseSeed sets tick_count.
uint32_t RecordingKit::GetTickCount() {
  Record("GetTickCount");
  return tick_count;
}

bool RecordingKit::SaveScreenshot(const char* path) {
  Record("SaveScreenshot", path);
  return true;
}

void RecordingKit::ShowOverlay(const std::vector<std::string>& lines) {
  std::string joined;
  // The log gets one argument, "a|b" for the lines a and b; overlays_ keeps them apart.
  for (const std::string& line : lines) joined += (joined.empty() ? "" : "|") + line;
  Record("ShowOverlay", joined);
  overlays_.push_back(lines);
}

}  // namespace ostravik::testing
