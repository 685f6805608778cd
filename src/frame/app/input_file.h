// The input file of --record and --replay: a header line, an optional seed,
// then runs of identical frames of controller 1 and the battle keys, with
// check points of the game's state hash between them.
//
//   ostravik-input 1
//   seed 42
//   # COUNT PAD HAT STICK_X STICK_Y KEYS
//   30 0x0 -1 0 0 -
//   1 0x80 -1 0 0 44,205
//   check 300 0x9ae16a3b2f90404f
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit.h"

namespace ostravik {

// The keyboard keys the game reads, in the order they are written.
constexpr int BattleKeys[] = {KeyZ, KeyX, KeyLeft, KeyRight};

// What the game can read of the devices in one frame.
struct FrameInput {
  PadBits pad = 0;
  int hat = -1;  // hundredths of a degree clockwise from up; -1 centred
  int stick_x = 0;
  int stick_y = 0;
  uint8_t keys = 0;  // bit i: BattleKeys[i] is held

  bool KeyDown(int scan_code) const;
  bool operator==(const FrameInput&) const = default;
};

struct InputRun {
  int64_t count = 0;
  FrameInput input;
};

// The game's state hash after `frame` frames have run.
struct InputCheck {
  int64_t frame = 0;
  uint64_t value = 0;
};

struct InputScript {
  std::optional<uint32_t> seed;
  std::vector<InputRun> runs;
  std::vector<InputCheck> checks;  // in increasing frame order

  // How many frames the runs hold together.
  int64_t FrameCount() const;
};

struct InputParse {
  InputScript script;
  std::string error;  // "line N: ..." when the text is malformed, else empty
};

InputParse ParseInput(std::string_view text);

// Writes the file as the frames come, merging identical frames into runs.
// Whole lines reach the stream at least once a second (a run still growing
// is cut there), so a game that is killed leaves a file that replays every
// frame but those of its last second.
class InputWriter {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  InputWriter(std::ostream& out, std::optional<uint32_t> seed,
              Clock now = std::chrono::steady_clock::now);

  void AddFrame(const FrameInput& input);
  // Written after the frames added so far; `frame` is how many have run.
  void AddCheck(int64_t frame, uint64_t value);
  // Writes the run still pending; a frame added later begins a new run.
  void Finish();

 private:
  void FlushRun();
  void Write();

  std::ostream& out_;
  Clock now_;
  std::chrono::steady_clock::time_point last_write_;
  std::string text_;  // whole lines not yet handed to out_
  InputRun pending_;
};

}  // namespace ostravik
