// The player guide (which the README links) and the manual page the build
// makes list every option the parser knows.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/app/command_line.h"

namespace ostravik {
namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text from the line that starts with heading to the next line that starts
// with next_heading.
std::string Section(const std::string& text, const std::string& heading,
                    const std::string& next_heading) {
  const size_t start = text.find("\n" + heading);
  if (start == std::string::npos) return "";
  const size_t end = text.find("\n" + next_heading, start + 1);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Whether name stands in text as a word of its own: "--mute" is not in "--muted".
bool Names(const std::string& text, const std::string& name) {
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const size_t after = at + name.size();
    if (after == text.size() || !(std::isalnum(static_cast<unsigned char>(text[after])) ||
                                  text[after] == '-' || text[after] == '\\')) {
      return true;
    }
  }
  return false;
}

// troff writes a hyphen as \-.
std::string Troff(std::string_view name) {
  std::string escaped;
  for (const char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
  return escaped;
}

TEST(OptionDocsTest, PlayerGuideAndManualPageNameEveryOption) {
  EXPECT_NE(ReadFile(OSTRAVIK_README).find("](docs/PLAYING.md)"), std::string::npos)
      << "README.md does not link the player guide";
  const std::string guide = Section(ReadFile(OSTRAVIK_PLAYER_GUIDE), "## Options", "## ");
  const std::string manual = Section(ReadFile(OSTRAVIK_MANUAL), ".SH OPTIONS", ".SH ");
  ASSERT_NE(guide, "") << "docs/PLAYING.md has no section '## Options'";
  ASSERT_NE(manual, "") << "the manual page has no section OPTIONS";
  for (const OptionInfo& option : OptionTable()) {
    const std::string name(option.name);
    EXPECT_TRUE(Names(guide, name)) << "docs/PLAYING.md's options lack " << name;
    EXPECT_TRUE(Names(manual, Troff(name))) << "the manual page's options lack " << name;
  }
}

}  // namespace
}  // namespace ostravik
