/*
 * Turns the text of an input file into an InputScript and writes the same format back out frame by
 * frame. ParseInput cuts the text into lines, checks the header and passes the words of the others
 * to a LineReader, which fills the script and returns an error text; the first error ends the
 * parse. InputWriter goes the other way: equal frames gather in pending_, finished lines queue in
 * text_, and Write hands them to the stream. Both directions share the header, the flag table and
 * BattleKeys, so a change there reaches both.
 */
#include "frame/app/input_file.h"

#include <cinttypes>
#include <cstdio>
#include <iterator>
#include <limits>
#include <numeric>
#include <sstream>

#include "platform/whole_number.h"

namespace ostravik {

namespace {

constexpr std::string_view Header = "ostravik-input 1";
constexpr int HatMax = 35999;
constexpr int StickMax = 1000;
constexpr std::chrono::seconds WriteInterval{1};

// Ties a flag's name in the file to its member in Assists, so that Flags and AssistsLine can loop
// over one table.
struct AssistFlag {
  std::string_view name;
  bool Assists::*flag;
};

constexpr AssistFlag AssistFlags[] = {
    {"hold_to_mash", &Assists::hold_to_mash},
    {"one_press_for_two", &Assists::one_press_for_two},
};

// "-" or flag names joined by commas, each at most once.
std::optional<Assists> Flags(std::string_view word) {
  Assists assists;
  if (word == "-") return assists;
  size_t at = 0;
  while (true) {
    const size_t comma = word.find(',', at);
    // Without a further comma, `comma - at` is a huge count that substr cuts to the rest of the
    // word. A trailing comma leaves an empty name, which matches no flag and is refused.
    const std::string_view name = word.substr(at, comma - at);
    bool known = false;
    for (const AssistFlag& flag : AssistFlags) {
      // A flag already set does not match again, so "hold_to_mash,hold_to_mash" is refused at its
      // second name.
      if (flag.name == name && !(assists.*flag.flag)) {
        assists.*flag.flag = true;
        known = true;
      }
    }
    if (!known) return std::nullopt;
    if (comma == std::string_view::npos) return assists;
    at = comma + 1;
  }
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

template <typename T>
std::optional<T> Hex(std::string_view word) {
  // At least three characters means a digit position exists after "0x", which makes digits.front()
  // valid below.
  if (word.size() < 3 || word[0] != '0' || (word[1] != 'x' && word[1] != 'X')) {
    return std::nullopt;
  }
  const std::string_view digits = word.substr(2);
  if (digits.front() == '+' || digits.front() == '-') return std::nullopt;
  return WholeNumber<T>(digits, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), 16);
}

std::optional<uint8_t> Keys(std::string_view word) {
  if (word == "-") return uint8_t{0};
  uint8_t keys = 0;
  size_t at = 0;
  while (true) {
    const size_t comma = word.find(',', at);
    const auto code = WholeNumber<int>(word.substr(at, comma - at));
    bool known = false;
    // `code` is tested in the loop condition, so a word that is no number skips the loop and is
    // refused as unknown. Bit i stands for BattleKeys[i], the layout FlushSpan reads back; naming
    // a key twice merely sets its bit again.
    for (size_t i = 0; code && i < std::size(BattleKeys); ++i) {
      if (BattleKeys[i] == *code) {
        keys = static_cast<uint8_t>(keys | (1u << i));
        known = true;
      }
    }
    if (!known) return std::nullopt;
    if (comma == std::string_view::npos) return keys;
    at = comma + 1;
  }
}

// One line after the header; the error text is empty when the line is sound.
class LineReader {
 public:
  explicit LineReader(InputScript& script) : script_(script) {}

  // `words` must not be empty. A first word that is no keyword is taken for the COUNT of a span,
  // so a misspelt keyword gets a span's error text.
  std::string Read(const std::vector<std::string_view>& words) {
    if (words[0] == "seed") return ReadSeed(words);
    if (words[0] == "assists") return ReadAssists(words);
    if (words[0] == "check") return ReadCheck(words);
    return ReadSpan(words);
  }

 private:
  std::string ReadSeed(const std::vector<std::string_view>& words) {
    // With the matching test in ReadAssists this fixes the order: seed, then assists, then spans
    // and checks.
    if (script_.seed || script_.assists || !script_.spans.empty() || !script_.checks.empty()) {
      return "the seed line must come once, before the assists and the frames";
    }
    const auto seed = words.size() == 2 ? WholeNumber<uint32_t>(words[1]) : std::nullopt;
    if (!seed) return "expected 'seed N' with N from 0 to 4294967295";
    script_.seed = seed;
    return {};
  }

  std::string ReadAssists(const std::vector<std::string_view>& words) {
    if (script_.assists || !script_.spans.empty() || !script_.checks.empty()) {
      return "the assists line must come once, before the frames";
    }
    const auto speed = words.size() == 3 ? WholeNumber<int>(words[1]) : std::nullopt;
    std::optional<Assists> assists = words.size() == 3 ? Flags(words[2]) : std::nullopt;
    if (!speed || !IsGameSpeed(*speed) || !assists) {
      return "expected 'assists SPEED FLAGS', SPEED 100, 90, 80, 70, 60 or 50, FLAGS '-' or "
             "hold_to_mash and one_press_for_two joined by a comma";
    }
    // Flags fills in just the flags, so the speed is added before the script takes the value.
    assists->speed = *speed;
    script_.assists = assists;
    return {};
  }

  std::string ReadCheck(const std::vector<std::string_view>& words) {
    const auto frame = words.size() == 3 ? WholeNumber<int64_t>(words[1]) : std::nullopt;
    const auto value = words.size() == 3 ? Hex<uint64_t>(words[2]) : std::nullopt;
    if (!frame || *frame < 1 || !value) return "expected 'check FRAME 0xVALUE'";
    // Strictly increasing: after a check at 300, another at 300 is refused and 301 is accepted.
    if (!script_.checks.empty() && *frame <= script_.checks.back().frame) {
      return "check frames must increase";
    }
    script_.checks.push_back({*frame, *value});
    return {};
  }

  std::string ReadSpan(const std::vector<std::string_view>& words) {
    if (words.size() != 6) return "expected 'COUNT PAD HAT STICK_X STICK_Y KEYS'";
    const auto count = WholeNumber<uint32_t>(words[0]);
    if (!count || *count == 0) return "COUNT must be a whole number of frames from 1";
    const auto pad = Hex<uint32_t>(words[1]);
    if (!pad) return "PAD must be hexadecimal like 0x80";
    const auto hat = WholeNumber(words[2], -1, HatMax);
    if (!hat) return "HAT must be -1 or 0 to 35999";
    const auto x = WholeNumber(words[3], -StickMax, StickMax);
    const auto y = WholeNumber(words[4], -StickMax, StickMax);
    if (!x || !y) return "STICK_X and STICK_Y must be -1000 to 1000";
    const auto keys = Keys(words[5]);
    if (!keys) return "KEYS must be '-' or scan codes from 44, 45, 203, 205 joined by commas";
    script_.spans.push_back({*count, {*pad, *hat, *x, *y, *keys}});
    return {};
  }

  InputScript& script_;
};

}  // namespace

int64_t InputScript::FrameCount() const {
  // The int64_t start value makes the sum 64 bits wide; spans of 30 and 1 frames give 31.
  return std::accumulate(spans.begin(), spans.end(), int64_t{0},
                         [](int64_t sum, const InputSpan& span) { return sum + span.count; });
}

InputParse ParseInput(std::string_view text) {
  InputParse parse;
  LineReader reader(parse.script);
  int number = 0;
  while (!text.empty()) {
    // Blank lines and comments count too, so an error names the line as an editor shows it.
    ++number;
    const size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // The newline goes with its line; a last line without one takes all that remains, which ends
    // the loop.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    // Accepts files with CRLF line ends, where the '\r' would otherwise spoil the header
    // comparison and the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    if (number == 1) {
      if (line != Header) parse.error = "line 1: expected 'ostravik-input 1'";
    } else if (line.empty() || line.front() == '#') {
      continue;
    } else if (const auto words = Words(line); !words.empty()) {
      const std::string error = reader.Read(words);
      if (!error.empty()) parse.error = "line " + std::to_string(number) + ": " + error;
    }
    if (!parse.error.empty()) return parse;
  }
  // Empty text never enters the loop, so its missing header is reported here.
  if (number == 0) parse.error = "line 1: expected 'ostravik-input 1'";
  return parse;
}

std::string AssistsLine(const Assists& assists) {
  if (!assists.Any()) return {};
  std::string flags;
  for (const AssistFlag& flag : AssistFlags) {
    if (!(assists.*flag.flag)) continue;
    if (!flags.empty()) flags += ',';
    flags += flag.name;
  }
  // "-" fills the third word when no flag is set, since ReadAssists insists on three words.
  return "assists " + std::to_string(assists.speed) + ' ' + (flags.empty() ? "-" : flags) + '\n';
}

std::string InputHeader(std::optional<uint32_t> seed, const Assists& assists) {
  std::string header(Header);
  header += '\n';
  if (seed) header += "seed " + std::to_string(*seed) + '\n';
  header += AssistsLine(assists);
  header += "# COUNT PAD HAT STICK_X STICK_Y KEYS\n";
  return header;
}

InputWriter::InputWriter(std::ostream& out, std::optional<uint32_t> seed, Clock now,
                         const Assists& assists)
    : out_(out), now_(std::move(now)) {
  text_ = InputHeader(seed, assists);
  // Sends the header out at once and sets last_write_, from which the first interval is measured.
  Write();
}

void InputWriter::AddFrame(const FrameInput& input) {
  // A different input closes the span before it: 30 equal frames and then a new one queue a line
  // with COUNT 30 and start again at 1.
  if (pending_.count > 0 && !(pending_.input == input)) FlushSpan();
  pending_.input = input;
  ++pending_.count;
  if (now_() - last_write_ >= WriteInterval) {
    // Cutting a growing span is harmless to a replay: 60 equal frames written as 40 and 20 play
    // back the same.
    FlushSpan();
    Write();
  }
}

void InputWriter::AddCheck(int64_t frame, uint64_t value) {
  // The pending frames must come first, or the check would stand before frames it already covers.
  FlushSpan();
  char line[64];
  // The longest line takes 46 characters, so it fits the buffer.
  std::snprintf(line, sizeof line, "check %" PRId64 " 0x%016" PRIx64 "\n", frame, value);
  text_ += line;
}

void InputWriter::Finish() {
  FlushSpan();
  Write();
}

void InputWriter::FlushSpan() {
  if (pending_.count == 0) return;
  const FrameInput& in = pending_.input;
  std::ostringstream line;
  // std::hex stays in force on the stream, so std::dec has to come before the hat and stick
  // values.
  line << pending_.count << " 0x" << std::hex << in.pad << std::dec << ' ' << in.hat << ' '
       << in.stick_x << ' ' << in.stick_y << ' ';
  if (in.keys == 0) line << '-';
  const char* separator = "";
  for (size_t i = 0; i < std::size(BattleKeys); ++i) {
    if ((in.keys >> i) & 1u) {
      line << separator << BattleKeys[i];
      separator = ",";
    }
  }
  line << '\n';
  text_ += line.str();
  // Back to a count of 0, which tells AddFrame that there is no span to compare with or flush.
  pending_ = {};
}

// Only whole lines go out, and out at once, so the file never ends mid-line.
void InputWriter::Write() {
  out_ << text_;
  out_.flush();
  text_.clear();
  last_write_ = now_();
}

}  // namespace ostravik
