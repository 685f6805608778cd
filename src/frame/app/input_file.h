// The input file of --record and --replay: a header line, an optional seed,
// the assists it was made with when any was on, then spans of identical
// frames of controller 1 and the battle keys, with check points of the
// game's state hash between them.
//
//   ostravik-input 1
//   seed 42
//   assists 50 hold_to_mash,one_press_for_two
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
#include "platform/kit_options.h"

namespace ostravik {

// `count` frames in a row of the same input: one line of the file.
struct InputSpan {
  int64_t count = 0;
  FrameInput input;
};

// The game's state hash after `frame` frames have been played.
struct InputCheck {
  int64_t frame = 0;
  uint64_t value = 0;
};

struct InputScript {
  std::optional<uint32_t> seed;
  // What the recording was made with; none when it names none. Its input
  // already holds what the assists did: only the speed matters to a replay.
  std::optional<Assists> assists;
  std::vector<InputSpan> spans;
  std::vector<InputCheck> checks;  // in increasing frame order

  // How many frames the spans hold together.
  int64_t FrameCount() const;
};

struct InputParse {
  InputScript script;
  std::string error;  // "line N: ..." when the text is malformed, else empty
};

InputParse ParseInput(std::string_view text);

// The `assists SPEED FLAGS` line with its newline, or empty when none is on.
std::string AssistsLine(const Assists& assists);

// The lines a file begins with, before its first frame.
std::string InputHeader(std::optional<uint32_t> seed, const Assists& assists);

// Writes the file as the frames come, merging identical frames into spans.
// Whole lines reach the stream at least once a second (a span still growing
// is cut there), so a game that is killed leaves a file that replays every
// frame but those of its last second.
class InputWriter {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  InputWriter(std::ostream& out, std::optional<uint32_t> seed,
              Clock now = std::chrono::steady_clock::now, const Assists& assists = {});

  void AddFrame(const FrameInput& input);
  // Written after the frames added so far; `frame` is how many have been played.
  void AddCheck(int64_t frame, uint64_t value);
  // Writes the span still pending; a frame added later begins a new span.
  void Finish();

 private:
  void FlushSpan();
  void Write();

  std::ostream& out_;
  Clock now_;
  std::chrono::steady_clock::time_point last_write_;
  std::string text_;  // whole lines not yet handed to out_
  InputSpan pending_;
};

}  // namespace ostravik
