#include "platform/sdl/gif_lzw_walk.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace ostravik {
namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 1 << kMaxCodeBits;
constexpr int64_t kReaderStack = 2 * kTableSize;

// The codes of the data sub-blocks, least significant bit first, read the
// way the reader reads them: it keeps the last two bytes of a block in front
// of the next, reads one code more once the blocks run out (from what its
// buffer still holds), and a block cut short by the end of the file still
// lands in that buffer as far as it goes.
class CodeReader {
 public:
  CodeReader(std::span<const uint8_t> file, size_t at) : file_(file), next_block_(at) {}

  int Next(int size) {
    if (bit_ + size >= end_bit_) {
      if (done_) return -1;
      LoadBlock();
    }
    const size_t byte = static_cast<size_t>(bit_ / 8);
    const uint32_t window = buffer_[byte] | (buffer_[byte + 1] << 8) | (buffer_[byte + 2] << 16);
    const int code = static_cast<int>((window >> (bit_ % 8)) & ((1u << size) - 1));
    bit_ += size;
    return code;
  }

 private:
  void LoadBlock() {
    buffer_[0] = buffer_[last_byte_ - 2];
    buffer_[1] = buffer_[last_byte_ - 1];
    size_t count = 0;
    if (next_block_ < file_.size()) {
      const size_t claimed = file_[next_block_];
      const size_t there = std::min(claimed, file_.size() - next_block_ - 1);
      std::copy_n(file_.begin() + static_cast<std::ptrdiff_t>(next_block_ + 1), there,
                  buffer_.begin() + 2);
      if (there == claimed) count = claimed;
      next_block_ += 1 + there;
    }
    done_ = count == 0;
    last_byte_ = 2 + static_cast<int>(count);
    bit_ = bit_ - end_bit_ + 16;
    end_bit_ = last_byte_ * 8;
  }

  std::span<const uint8_t> file_;
  size_t next_block_;
  std::array<uint8_t, 280> buffer_ = {};  // as large as the reader's
  int last_byte_ = 2;
  int bit_ = 0;
  int end_bit_ = 0;
  bool done_ = false;
};

constexpr int64_t kRefused = -1;

// The reader's code table: each code's prefix, and how many entries walking
// from it pushes. While every code is defined through codes defined before
// it, those counts are known as codes are added; a code defined through one
// not yet defined may close a loop, and then each chain is walked as the
// reader walks it.
class CodeTable {
 public:
  explicit CodeTable(int root_bits) : root_bits_(root_bits), clear_(1 << root_bits) { Reset(); }

  int clear() const { return clear_; }
  int end() const { return clear_ + 1; }
  int code_size() const { return code_size_; }

  void Reset() {
    prefix_.fill(0);
    std::fill(depth_.begin(), depth_.begin() + clear_, 1);
    std::fill(depth_.begin() + clear_, depth_.end(), 2);  // through code 0
    code_size_ = root_bits_ + 1;
    next_code_ = clear_ + 2;
    code_limit_ = 2 * clear_;
    may_loop_ = false;
  }

  // Entries the reader pushes for `code`, or kRefused where it gives up safely;
  // stops counting once past its stack.
  int64_t Expansion(int code, int old_code) const {
    int64_t pushed = 0;
    if (code >= next_code_) {
      ++pushed;
      code = old_code;
    }
    if (!may_loop_) return pushed + depth_[code];
    while (code >= clear_) {
      if (code >= kTableSize) return kRefused;
      if (++pushed > kReaderStack) return pushed;
      if (code == prefix_[code]) return kRefused;
      code = prefix_[code];
    }
    return pushed + 1;
  }

  void Define(int old_code) {
    if (next_code_ >= kTableSize) return;
    prefix_[next_code_] = old_code;
    if (old_code >= next_code_) may_loop_ = true;
    depth_[next_code_] = depth_[old_code] + 1;
    if (++next_code_ >= code_limit_ && code_limit_ < kTableSize) {
      code_limit_ *= 2;
      ++code_size_;
    }
  }

 private:
  int root_bits_;
  int clear_;
  std::array<int, kTableSize> prefix_;
  std::array<int, kTableSize> depth_;
  int code_size_ = 0, next_code_ = 0, code_limit_ = 0;
  bool may_loop_ = false;
};

}  // namespace

bool GifLzwOverrunsReader(std::span<const uint8_t> file, size_t at, int64_t pixels) {
  if (at >= file.size() || file[at] < 1 || file[at] > kMaxCodeBits) return false;
  CodeTable table(file[at]);
  CodeReader codes(file, at + 1);
  int old_code = 0;
  do {
    old_code = codes.Next(table.code_size());
  } while (old_code == table.clear());
  int64_t produced = 1;
  while (old_code >= 0 && produced < pixels) {
    const int code = codes.Next(table.code_size());
    if (code < 0 || code == table.end()) return false;
    if (code == table.clear()) {
      table.Reset();
      old_code = codes.Next(table.code_size());
      ++produced;
      continue;
    }
    const int64_t expansion = table.Expansion(code, old_code);
    if (expansion == kRefused) return false;
    if (expansion > kReaderStack) return true;
    table.Define(old_code);
    old_code = code;
    produced += expansion;
  }
  return false;
}

}  // namespace ostravik
