/*
 * Splits an ini text into raw lines and derives from them the entries and the numbers of the
 * unreadable lines. The raw lines are the one source: Set finds the lines to edit through the line
 * numbers in the entries, changes them, and has Reparse derive the rest again. Text joins the
 * lines back together, so an unedited text comes out byte for byte, and a caller can compare the
 * two to see whether anything changed.
 */
#include "platform/sdl/settings/ini_lines.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace ostravik {
namespace {

std::string_view Trimmed(std::string_view text) {
  // std::isspace is undefined for a negative char, which a byte of UTF-8 text can be, hence the
  // cast.
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Where the comment at the end of a value starts (with the spaces before
// it), else the value's end.
size_t CommentStart(std::string_view value) {
  for (size_t at = value.find('#'); at != std::string_view::npos; at = value.find('#', at + 1)) {
    if (at > 0 && std::isspace(static_cast<unsigned char>(value[at - 1]))) {
      // For " 7  # loud" the '#' is at 4 and the value's last character at 1, so this returns 2:
      // the value is " 7", and the tail "  # loud" keeps its spacing. A '#' inside a word, as in
      // "a#b", is passed over.
      const size_t last_word = value.find_last_not_of(" \t", at - 1);
      return last_word == std::string_view::npos ? 0 : last_word + 1;
    }
  }
  return value.size();
}

bool IsSectionLine(std::string_view line) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

}  // namespace

IniLines::IniLines(std::string_view text) { Parse(text); }

void IniLines::Parse(std::string_view text) {
  lines_.clear();
  ends_with_newline_ = text.empty() || text.back() == '\n';
  size_t start = 0;
  while (start < text.size()) {
    // npos is the largest size_t, so a last line without a newline ends where the text ends.
    const size_t end = std::min(text.find('\n', start), text.size());
    lines_.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  Reparse();
}

void IniLines::Reparse() {
  entries_.clear();
  unreadable_.clear();
  std::string section;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    std::string_view line = lines_[i];
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trimmed(line);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (IsSectionLine(line)) {
      section = Trimmed(line.substr(1, line.size() - 2));
      continue;
    }
    const size_t equals = line.find('=');
    const std::string_view key =
        equals == std::string_view::npos ? "" : Trimmed(line.substr(0, equals));
    if (key.empty()) {
      unreadable_.push_back(number);
      continue;
    }
    const std::string_view value = line.substr(equals + 1);
    entries_.push_back({number, section, std::string(key),
                        std::string(Trimmed(value.substr(0, CommentStart(value))))});
  }
}

void IniLines::Set(const std::string& section, const std::string& key, const std::string& value,
                   const Readable& readable) {
  std::vector<size_t> holders;  // the lines that set the key to a readable value
  for (const Entry& entry : entries_) {
    if (SameName(entry.section, section) && SameName(entry.key, key) && readable(entry.value)) {
      holders.push_back(static_cast<size_t>(entry.line - 1));
    }
  }
  if (holders.empty()) {
    Add(section, key + " = " + value);
  } else {
    std::string& kept = lines_[holders.back()];
    std::string_view old_value = kept;
    if (!old_value.empty() && old_value.back() == '\r') old_value.remove_suffix(1);
    old_value.remove_prefix(old_value.find('=') + 1);
    // old_value is a view into kept, so the tail is copied into the new string before kept is
    // replaced.
    kept = key + " = " + value + std::string(old_value.substr(CommentStart(old_value)));
    holders.pop_back();
    for (auto line = holders.rbegin(); line != holders.rend(); ++line) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
    }
  }
  // Line numbers may have shifted, and the next Set finds its lines by them.
  Reparse();
}

// After the section's last line that is not blank, or at the end in a new section.
void IniLines::Add(const std::string& section, const std::string& line) {
  std::optional<size_t> insert_at;
  std::string current;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const std::string_view text = Trimmed(lines_[i]);
    if (IsSectionLine(text)) {
      current = Trimmed(text.substr(1, text.size() - 2));
      if (SameName(current, section)) insert_at = i + 1;
    } else if (!text.empty() && SameName(current, section) && insert_at) {
      // Comments count, blank lines do not: with "[sound]", "mute = no", "" and "[assist]" the new
      // line goes in at index 2, ahead of the blank one.
      insert_at = i + 1;
    }
  }
  if (insert_at) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*insert_at), line);
  } else {
    if (!lines_.empty() && !Trimmed(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + section + "]");
    lines_.push_back(line);
  }
  ends_with_newline_ = true;
}

std::string IniLines::Text() const {
  std::string text;
  for (size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i];
    if (i + 1 < lines_.size() || ends_with_newline_) text += '\n';
  }
  return text;
}

}  // namespace ostravik
