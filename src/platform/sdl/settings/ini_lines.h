// An ini file kept line by line. Setting a value changes the line that holds
// it or adds one; every other line, comments and lines that cannot be read
// included, stays exactly as it was read, so writing the file back never
// loses what it held.
#pragma once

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
    std::string value;
  };

  explicit IniLines(std::string_view text = "");

  // Every `key = value` line in file order; keys and sections as written,
  // with the spaces around them taken off.
  const std::vector<Entry>& entries() const { return entries_; }
  // The lines that are neither blank, a comment (# or ;), a [section] nor
  // `key = value`.
  const std::vector<int>& unreadable() const { return unreadable_; }

  // Gives `key` in `section` the value: in the last line that sets it, or in
  // a new line at the end of the section, which is added if missing.
  // Sections and keys compare without regard to case.
  void Set(const std::string& section, const std::string& key, const std::string& value);

  std::string Text() const;

 private:
  void Parse(std::string_view text);
  void Reparse();

  std::vector<std::string> lines_;
  std::vector<Entry> entries_;
  std::vector<int> unreadable_;
  bool ends_with_newline_ = true;
};

}  // namespace ostravik
