// An ini file kept line by line. Setting a value changes the line that holds
// it or adds one; every other line, comments and lines that cannot be read
// included, stays exactly as it was read, so writing the file back never
// loses what it held. A `#` after a space ends a value: the rest of the line
// is a comment.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostravik {

class IniLines {
 public:
  struct Entry {
    int line;  // counting from 1
    std::string section;
    std::string key;
    std::string value;  // without its comment
  };
  // Whether the program can use a value.
  using Readable = std::function<bool(const std::string& value)>;

  explicit IniLines(std::string_view text = "");

  // Every `key = value` line in file order; keys and sections as written,
  // with the spaces around them taken off.
  const std::vector<Entry>& entries() const { return entries_; }
  // The lines that are neither blank, a comment (# or ;), a [section] nor
  // `key = value`.
  const std::vector<int>& unreadable() const { return unreadable_; }

  // Gives `key` in `section` the value on one line: the last line that sets
  // it to a readable value (its comment kept), or a new line at the end of
  // the section, which is added if missing. Earlier lines with a readable
  // value for the key go, so one value stands for it; lines whose value is
  // not readable stay exactly as they are, for the player to mend. Sections
  // and keys compare without regard to case.
  void Set(
      const std::string& section, const std::string& key, const std::string& value,
      const Readable& readable = [](const std::string&) { return true; });

  std::string Text() const;

 private:
  void Parse(std::string_view text);
  void Reparse();
  void Add(const std::string& section, const std::string& line);

  std::vector<std::string> lines_;
  std::vector<Entry> entries_;
  std::vector<int> unreadable_;
  bool ends_with_newline_ = true;
};

}  // namespace ostravik
