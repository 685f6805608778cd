// The player's settings file: read line by line, bad lines named and
// skipped, and written back atomically without losing anything it held.
#include "platform/sdl/settings/settings.h"

#include <SDL.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "fixtures.h"
#include "platform/os/atomic_file.h"
#include "platform/os/utf8_path.h"
#include "platform/sdl/settings/ini_lines.h"
#include "platform/sdl/settings/settings_file.h"
#include "platform/sdl/settings/settings_keeper.h"
#include "support/text_file.h"

namespace ostravik::testing {
namespace {

// Binary mode keeps line ends as given, so the exact text comparisons hold on every platform.
// Opening truncates, so a second call on the same path replaces the whole file, and the temporary
// stream closes at the end of the statement, before the next read.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The sample packs in what a rewrite could spoil: indentation, trailing spaces, an unreadable
// line, a blank line, a CRLF ending and a key set twice. Text() has to return it byte for byte
// while nothing is set.
TEST(IniLinesTest, SettingChangesOneLineAndKeepsEveryOther) {
  const std::string text =
      "# mine\n[Window]\n  Scale = 2  \nwhat is this\n\n[sound]\r\nvolume=3\nvolume = 4\n";
  IniLines file(text);
  ASSERT_EQ(file.entries().size(), 3u);
  EXPECT_EQ(file.entries()[0].section, "Window");
  EXPECT_EQ(file.entries()[0].key, "Scale");
  EXPECT_EQ(file.entries()[0].value, "2");
  EXPECT_EQ(file.entries()[0].line, 3);
  // Lines count from 1. Only "what is this" is reported: the comment, the blank line and the
  // header ending in \r\n are all accepted.
  EXPECT_EQ(file.unreadable(), std::vector<int>{4});
  EXPECT_EQ(file.Text(), text);

  // The last line that sets a key is the one that counts, and the one changed;
  // the line it overrode goes, so that one value stands for the key.
  file.Set("SOUND", "Volume", "9");
  // A new key goes right after the last line with content in its section, before the blank line
  // that parts it from [sound]. Section names match without regard to case, so no second [window]
  // appears.
  file.Set("window", "fullscreen", "yes");
  // No [keyboard] exists yet, so the section is added at the end, with a blank line before it.
  file.Set("keyboard", "K", "button 1");
  // The changed line takes the caller's spelling, "Volume", while the header keeps its own
  // "[sound]" and its \r\n. Of the two volume lines, volume=3 is gone and volume = 4 became 9.
  EXPECT_EQ(file.Text(),
            "# mine\n[Window]\n  Scale = 2  \nwhat is this\nfullscreen = yes\n\n[sound]\r\n"
            "Volume = 9\n\n[keyboard]\nK = button 1\n");
}

TEST(IniLinesTest, ACommentMayEndALineAndStaysWhenTheValueChanges) {
  IniLines file(
      "[sound]\nvolume = 7     # 1 to 10\nmute = no#not a comment\n"
      "[keyboard]\nKeypad # = button 1 # the hash key\nK =   # nothing yet\n");
  ASSERT_EQ(file.entries().size(), 4u);
  // The value ends before the spaces that lead to the #, so it is "7" with nothing trailing.
  EXPECT_EQ(file.entries()[0].value, "7");
  EXPECT_EQ(file.entries()[1].value, "no#not a comment");
  // A # before the equals sign belongs to the key even after a space; only in the value part does
  // it start a comment. Key names such as "Keypad #" depend on this.
  EXPECT_EQ(file.entries()[2].key, "Keypad #");
  EXPECT_EQ(file.entries()[2].value, "button 1");
  // An empty value still makes an entry, and the comment after it is not taken for the value.
  EXPECT_EQ(file.entries()[3].value, "");
  // Only the value's own characters are replaced. The five spaces before the # stay, so the
  // comment moves one column to the right when "7" becomes "10".
  file.Set("sound", "volume", "10");
  EXPECT_EQ(file.Text(),
            "[sound]\nvolume = 10     # 1 to 10\nmute = no#not a comment\n"
            "[keyboard]\nKeypad # = button 1 # the hash key\nK =   # nothing yet\n");
}

// Every form a comment takes: a whole line that starts with # or ; (spaces
// before it or not), and a # after a space or a tab that ends a value. A # or
// a ; anywhere else belongs to the value.
TEST(IniLinesTest, EachFormOfCommentIsSkippedAndNothingElseIs) {
  const struct {
    const char* line;
    const char* value;  // the line's own entry's, or none for a whole comment line
  } table[] = {
      {"# volume = 1", nullptr},
      {"; volume = 1", nullptr},
      {"   # volume = 1", nullptr},
      {"\t; volume = 1", nullptr},
      {"#", nullptr},
      {";", nullptr},
      {"volume = 3 # 1 to 10", "3"},
      {"volume = 3\t# 1 to 10", "3"},
      {"volume = 3 #", "3"},
      {"volume = 3#4", "3#4"},
      {"volume = 3 ; 4", "3 ; 4"},
  };
  for (const auto& c : table) {
    // The leading volume = 2 tells the two outcomes apart: a row that is a comment leaves one
    // entry, whose value is "2", while a row with a value adds a second entry, which back() then
    // returns.
    const IniLines file(std::string("[sound]\nvolume = 2\n") + c.line + "\n");
    EXPECT_TRUE(file.unreadable().empty()) << c.line;
    ASSERT_EQ(file.entries().size(), c.value ? 2u : 1u) << c.line;
    EXPECT_EQ(file.entries().back().value, c.value ? c.value : "2") << c.line;
  }
}

TEST(IniLinesTest, AFileWithoutAFinalNewlineGainsOneOnlyWhenLinesAreAdded) {
  // Reading and writing back alone must not add the missing newline, or an untouched file would
  // differ from what the player wrote.
  EXPECT_EQ(IniLines("[a]\nb = 1").Text(), "[a]\nb = 1");
  IniLines file("[a]\nb = 1");
  file.Set("a", "b", "2");
  EXPECT_EQ(file.Text(), "[a]\nb = 2");
  // Adding c first has to end the line of b, otherwise the two would run together; the added line
  // then brings its own newline.
  file.Set("a", "c", "3");
  EXPECT_EQ(file.Text(), "[a]\nb = 2\nc = 3\n");
  // In an empty file the new section starts on the first line, without the blank line that parts
  // it from earlier text elsewhere.
  IniLines empty("");
  empty.Set("sound", "mute", "yes");
  EXPECT_EQ(empty.Text(), "[sound]\nmute = yes\n");
}

TEST(SettingsTest, GoodValuesAreRead) {
  // The spellings are mixed on purpose: "800X600", "Yes", "on" for yes, a lower-case k and "Button
  // 3" must all read like their usual forms.
  const SettingsRead read = ReadSettings(IniLines(
      "[window]\nscale = 3\nsize = 800X600\nfullscreen = Yes\n[sound]\nvolume = 4\nmute = on\n"
      "[keyboard]\nk = Button 3\nspace = none\nReturn = button 1\nLeft Shift = circle\n"));
  EXPECT_TRUE(read.problems.empty()) << ::testing::PrintToString(read.problems);
  const Settings& s = read.settings;
  EXPECT_EQ(s.scale, 3);
  EXPECT_EQ(s.size, (WindowSize{800, 600}));
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(s.volume, 4);
  EXPECT_TRUE(s.mute);
  EXPECT_EQ(s.keyboard.ControlOf(SDL_SCANCODE_K), KeyControl::Button3);
  EXPECT_EQ(s.keyboard.ControlOf(SDL_SCANCODE_SPACE), KeyControl::None);
  // Return gets button 1 here while C keeps it from the default layout: giving a control to one
  // key does not take it from another.
  EXPECT_EQ(s.keyboard.ControlOf(SDL_SCANCODE_RETURN), KeyControl::Button1);
  EXPECT_EQ(s.keyboard.ControlOf(SDL_SCANCODE_LSHIFT), KeyControl::Circle);
  // Keys the file does not name keep the default layout.
  EXPECT_EQ(s.keyboard.ControlOf(SDL_SCANCODE_C), KeyControl::Button1);
  EXPECT_EQ(s.keyboard.ControlOf(SDL_SCANCODE_UP), KeyControl::Up);
}

// The lowest and the highest value each key takes are read without a word.
TEST(SettingsTest, EachRangeTakesBothItsEnds) {
  // Rows that leave the volume alone compare with a default Settings instead of a number, so they
  // hold if the default volume changes.
  const Settings defaults;
  const struct {
    const char* line;
    int scale;
    std::optional<WindowSize> size;
    int volume;
    // None in the rows without a [keyboard] line shows that K has no control by default. A button
    // found on K can therefore only have come from the row's own line.
    KeyControl k;
  } table[] = {
      {"[window]\nscale = 0", 0, {}, defaults.volume, KeyControl::None},
      {"[window]\nscale = 16", 16, {}, defaults.volume, KeyControl::None},
      {"[window]\nsize = 1x1", 0, WindowSize{1, 1}, defaults.volume, KeyControl::None},
      {"[window]\nsize = 16384x16384", 0, WindowSize{16384, 16384}, defaults.volume,
       KeyControl::None},
      {"[sound]\nvolume = 1", 0, {}, 1, KeyControl::None},
      {"[sound]\nvolume = 10", 0, {}, 10, KeyControl::None},
      {"[keyboard]\nK = button 1", 0, {}, defaults.volume, KeyControl::Button1},
      {"[keyboard]\nK = button 12", 0, {}, defaults.volume, KeyControl::Button12},
  };
  for (const auto& c : table) {
    // None of these texts ends in a newline, so each row also shows that an unterminated last line
    // is read.
    const SettingsRead read = ReadSettings(IniLines(c.line));
    // Comparing the whole list with an empty one, not just its size, prints the unexpected
    // messages when a row fails.
    EXPECT_EQ(read.problems, std::vector<std::string>{}) << c.line;
    EXPECT_EQ(read.settings.scale, c.scale) << c.line;
    EXPECT_EQ(read.settings.size, c.size) << c.line;
    EXPECT_EQ(read.settings.volume, c.volume) << c.line;
    EXPECT_EQ(read.settings.keyboard.ControlOf(SDL_SCANCODE_K), c.k) << c.line;
  }
}

TEST(SettingsTest, EachBadLineIsNamedByItsNumberAndLeavesTheDefault) {
  // A message is built as "line N: key: reason". A number with trailing letters, such as "2x",
  // gets the same reason as one out of range: it is refused whole, not read as 2. A line that is
  // no entry at all has no key part.
  const struct {
    const char* line;
    const char* problem;
  } table[] = {
      {"[window]\nscale = 17", "line 2: scale: wants 0 to 16"},
      {"[window]\nscale = 2x", "line 2: scale: wants 0 to 16"},
      {"[window]\nsize = 0x480", "line 2: size: wants WIDTHxHEIGHT, e.g. 1280x960"},
      {"[window]\nsize = 640*480", "line 2: size: wants WIDTHxHEIGHT, e.g. 1280x960"},
      {"[window]\nsize = 16385x480", "line 2: size: wants WIDTHxHEIGHT, e.g. 1280x960"},
      {"[window]\nsize = 640x16385", "line 2: size: wants WIDTHxHEIGHT, e.g. 1280x960"},
      {"[window]\nfullscreen = maybe", "line 2: fullscreen: wants yes or no"},
      {"[sound]\nvolume = 0", "line 2: volume: wants 1 to 10"},
      {"[sound]\nvolume = 11", "line 2: volume: wants 1 to 10"},
      {"[sound]\nloudness = 3", "line 2: loudness: unknown setting 'loudness' in [sound]"},
      {"scale = 2", "line 1: scale: unknown setting 'scale'"},
      {"[window]\njust words", "line 2: not 'key = value', a [section] or a comment"},
      {"[keyboard]\nNoSuchKey = button 1", "line 2: NoSuchKey: no key is named 'NoSuchKey'"},
      {"[keyboard]\nK = button 13",
       "line 2: K: wants 'button 1' .. 'button 12', up, down, left, right, circle or none"},
      {"[keyboard]\nEscape = button 1",
       "line 2: Escape: Escape belongs to the window (pause, volume, fullscreen or screenshot)"},
      {"[keyboard]\nP = button 2",
       "line 2: P: P belongs to the window (pause, volume, fullscreen or screenshot)"},
  };
  const Settings defaults;
  for (const auto& c : table) {
    const SettingsRead read = ReadSettings(IniLines(c.line));
    // This stops the test if it fails, because the next check reads problems[0], which an empty
    // list does not have.
    ASSERT_EQ(read.problems.size(), 1u) << c.line;
    EXPECT_EQ(read.problems[0], c.problem);
    EXPECT_EQ(read.settings.scale, defaults.scale) << c.line;
    EXPECT_EQ(read.settings.size, defaults.size) << c.line;
    EXPECT_EQ(read.settings.volume, defaults.volume) << c.line;
    // K is unbound by default, so None here shows that "button 13" was dropped, not cut down to
    // button 12. The Escape check shows that a key reserved for the window gets no control even
    // when the file asks for one.
    EXPECT_EQ(read.settings.keyboard.ControlOf(SDL_SCANCODE_K), KeyControl::None) << c.line;
    EXPECT_EQ(read.settings.keyboard.ControlOf(SDL_SCANCODE_ESCAPE), KeyControl::None) << c.line;
  }
}

TEST(SettingsTest, OnlyChangedValuesAreWritten) {
  Settings before;
  before.volume = 4;
  Settings now = before;
  IniLines file("[sound]\nvolume = 4\n[keyboard]\nK = button 3\n");
  // Changes are found by comparing the two Settings, not by comparing them with the file. The
  // file's K = button 3 differs from both, yet it stays because they agree with each other.
  WriteSettingChanges(before, now, file);
  EXPECT_EQ(file.Text(), "[sound]\nvolume = 4\n[keyboard]\nK = button 3\n");
  now.volume = 6;
  now.mute = true;
  now.fullscreen = true;
  now.size = WindowSize{1000, 750};
  // The volume changes in place, mute follows it inside [sound], and the absent [window] is added
  // at the end. The scale did not change, so no line for it appears.
  WriteSettingChanges(before, now, file);
  EXPECT_EQ(file.Text(),
            "[sound]\nvolume = 6\nmute = yes\n[keyboard]\nK = button 3\n\n[window]\n"
            "size = 1000x750\nfullscreen = yes\n");
  EXPECT_TRUE(ReadSettings(file).problems.empty());
}

// Each assist goes into the file on its own line in [assist] and reads back
// the same; a file without the section plays with none; a bad value is named
// once and leaves the assist as it was.
TEST(SettingsTest, TheAssistsRoundTripAndABadValueIsNamedOnce) {
  EXPECT_EQ(ReadSettings(IniLines("[sound]\nvolume = 3\n")).settings.assists, Assists{});
  const Settings before;
  // The four sets turn each yes/no assist on without the other, both on and both off, so two
  // swapped keys would show up in the comparison.
  for (const Assists& assists : {Assists{50, true, true}, Assists{90, false, false},
                                 Assists{100, true, false}, Assists{60, false, true}}) {
    Settings now = before;
    now.assists = assists;
    IniLines file("[sound]\nvolume = 3\n");
    WriteSettingChanges(before, now, file);
    const SettingsRead read = ReadSettings(file);
    EXPECT_EQ(read.problems, std::vector<std::string>{}) << file.Text();
    EXPECT_EQ(read.settings.assists, assists) << file.Text();
  }
  // With only the speed changed, the two yes/no assists must stay out of the file.
  Settings slow = before;
  slow.assists.speed = 80;
  IniLines file("");
  WriteSettingChanges(before, slow, file);
  EXPECT_EQ(file.Text(), "[assist]\nspeed = 80\n");

  const struct {
    const char* line;
    const char* problem;
  } bad[] = {
      {"speed = 40", "speed: wants 100, 90, 80, 70, 60 or 50"},
      {"speed = 75", "speed: wants 100, 90, 80, 70, 60 or 50"},
      {"speed = fast", "speed: wants 100, 90, 80, 70, 60 or 50"},
      {"hold_to_mash = often", "hold_to_mash: wants yes or no"},
      {"one_press_for_two = 2", "one_press_for_two: wants yes or no"},
      {"turbo = yes", "turbo: unknown setting 'turbo' in [assist]"},
  };
  for (const auto& c : bad) {
    const SettingsRead read =
        ReadSettings(IniLines(std::string("[assist]\nspeed = 60\n") + c.line));
    EXPECT_EQ(read.problems, std::vector<std::string>{std::string("line 3: ") + c.problem});
    EXPECT_EQ(read.settings.assists, (Assists{60, false, false})) << c.line;
  }
}

// The example in the README, read as the player would paste it.
std::string ReadmeExample() {
  const std::string readme = ReadText(OSTRAVIK_README);
  const size_t section = readme.find("### Settings");
  // Searching from npos finds nothing, so this is harmless before the check below. The match is
  // the first fence after the heading that has nothing else on its line, so the example's opening
  // fence must carry no language name.
  const size_t start = readme.find("```\n", section);
  if (section == std::string::npos || start == std::string::npos) return "";
  const size_t end = readme.find("```", start + 4);
  // The 4 skips the three backquotes and their newline. With start 100 and end 150 the text is the
  // 46 characters from 104 on.
  return readme.substr(start + 4, end - start - 4);
}

TEST(SettingsTest, TheReadmesExampleReadsWhole) {
  const std::string example = ReadmeExample();
  // The count catches an example that was not found, which comes back empty, or one cut short. It
  // has to be changed together with the README whenever the example gains or loses a line.
  ASSERT_EQ(std::count(example.begin(), example.end(), '\n'), 15) << example;
  const SettingsRead read = ReadSettings(IniLines(example));
  EXPECT_EQ(read.problems, std::vector<std::string>{});
  EXPECT_EQ(read.settings.scale, 2);
  EXPECT_EQ(read.settings.size, (WindowSize{1280, 960}));
  EXPECT_TRUE(read.settings.fullscreen);
  EXPECT_EQ(read.settings.volume, 7);
  EXPECT_FALSE(read.settings.mute);
  EXPECT_EQ(read.settings.assists, (Assists{70, true, true}));
  EXPECT_EQ(read.settings.keyboard.ControlOf(SDL_SCANCODE_K), KeyControl::Button3);
  EXPECT_EQ(read.settings.keyboard.ControlOf(SDL_SCANCODE_SPACE), KeyControl::None);
  EXPECT_EQ(read.settings.keyboard.ControlOf(SDL_SCANCODE_LSHIFT), KeyControl::Circle);
}

TEST(SettingsTest, TheGamesValueGoesOnOneLineAndBadLinesStayAsTheyWere) {
  // The line to change is the last one whose value is valid, not simply the last that names the
  // key. In the first row that is volume = 8, although volume = loud follows it. Where no valid
  // line exists, as with 99, a new one goes to the end of the section.
  const struct {
    const char* file;
    const char* written;  // after the volume changes to 3
  } cases[] = {
      {"[sound]\nvolume = 8\nvolume = loud\n", "[sound]\nvolume = 3\nvolume = loud\n"},
      {"[sound]\nvolume = loud\nvolume = 8\n", "[sound]\nvolume = loud\nvolume = 3\n"},
      {"[sound]\nvolume = loud\nmute = no\n", "[sound]\nvolume = loud\nmute = no\nvolume = 3\n"},
      {"[sound]\nvolume = 5\nvolume = 8 # mine\n", "[sound]\nvolume = 3 # mine\n"},
      {"[sound]\nvolume = 99 # too loud\n", "[sound]\nvolume = 99 # too loud\nvolume = 3\n"},
  };
  for (const auto& c : cases) {
    IniLines file(c.file);
    // The starting settings must come from the same text: only differences are written, and 3
    // differs from the 8 or the default 10 that these files give.
    const Settings before = ReadSettings(file).settings;
    Settings now = before;
    now.volume = 3;
    WriteSettingChanges(before, now, file);
    EXPECT_EQ(file.Text(), c.written) << c.file;
    const SettingsRead again = ReadSettings(file);
    // The refused lines are still in the file, so this shows that they do not hide the new value
    // when it is read again.
    EXPECT_EQ(again.settings.volume, 3) << c.file;
  }
}

// Each test gets its own temporary folder, but the game's folder inside it is not made. Tests that
// need a file there create the folder first; the others rely on its absence.
class SettingsFileTest : public ::testing::Test {
 protected:
  // As the kit names it.
  std::string Path() const {
    // The messages on stderr are compared with this path letter by letter, so it has to be built
    // with the platform's separator and in UTF-8.
    return Utf8FromPath(std::filesystem::path(Folder()) / "settings.ini");
  }
  std::string Folder() const { return folder / "ostravik"; }
  TempFolder folder;
};

TEST_F(SettingsFileTest, MissingFolderReadsAsDefaultsAndIsMadeOnlyWhenSomethingChanged) {
  ::testing::internal::CaptureStderr();
  SettingsFile file(Folder());
  EXPECT_EQ(file.settings().volume, MasterVolume::Steps);
  // Saving settings equal to those that were read must not touch the disk, so the folder still
  // does not exist afterwards.
  file.Save(file.settings());
  EXPECT_FALSE(std::filesystem::exists(Folder()));
  Settings now = file.settings();
  now.volume = 3;
  file.Save(now);
  // A missing file is normal, so neither the reading nor the saving may say anything.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ReadText(Path()), "[sound]\nvolume = 3\n");
  // A new object has to read the disk, so the 3 cannot come from what the first one remembers.
  EXPECT_EQ(SettingsFile(Folder()).settings().volume, 3);
}

TEST_F(SettingsFileTest, BadLinesAreNamedOnceAndKeptWhenTheFileIsWritten) {
  std::filesystem::create_directories(Folder());
  const std::string text =
      "# my settings\n[sound]\nvolume = loud\nvolume = 5\n[joystick]\ndeadzone = 10\n";
  WriteText(Path(), text);
  ::testing::internal::CaptureStderr();
  // The constructor reads the file and reports its bad lines, so the capture has to start before
  // it.
  SettingsFile file(Folder());
  const std::string said = ::testing::internal::GetCapturedStderr();
  // The unknown [joystick] header draws no message of its own; only the key under it does.
  EXPECT_EQ(said, "ostravik: " + Path() + ": line 3: volume: wants 1 to 10; skipped\n" +
                      "ostravik: " + Path() + ": line 6: deadzone: unknown setting 'deadzone' in " +
                      "[joystick]; skipped\n");
  EXPECT_EQ(file.settings().volume, 5);
  Settings now = file.settings();
  now.mute = true;
  file.Save(now);
  EXPECT_EQ(ReadText(Path()),
            "# my settings\n[sound]\nvolume = loud\nvolume = 5\nmute = yes\n[joystick]\n"
            "deadzone = 10\n");
}

TEST_F(SettingsFileTest, WhatThePlayerWroteMeanwhileIsKept) {
  std::filesystem::create_directories(Folder());
  WriteText(Path(), "[sound]\nvolume = 5\n");
  SettingsFile file(Folder());
  // The file changes after it was read, so Save can keep these lines only by reading the file
  // again and applying its changes to that text. The scale the player added stays too, because the
  // game's own scale did not change.
  WriteText(Path(), "[sound]\nvolume = 5\n# added while the game ran\n[window]\nscale = 2\n");
  Settings now = file.settings();
  now.volume = 7;
  file.Save(now);
  EXPECT_EQ(ReadText(Path()),
            "[sound]\nvolume = 7\n# added while the game ran\n[window]\nscale = 2\n");
}

#ifdef _WIN32
// The same test name exists on both platforms, so on Windows the run lists it as skipped instead
// of leaving it out.
TEST_F(SettingsFileTest, AnUnwritableFolderCostsOneLineAndLeavesTheFile) {
  GTEST_SKIP() << "a Windows folder has no write permission bit to take away";
}
#else
TEST_F(SettingsFileTest, AnUnwritableFolderCostsOneLineAndLeavesTheFile) {
  // Permission bits do not hold root back, so the save would succeed and the checks below would
  // fail.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  std::filesystem::create_directories(Folder());
  WriteText(Path(), "[sound]\nvolume = 5\n");
  // 0555 leaves reading and entering allowed but takes away creating files, so the settings still
  // load while the save cannot put a new file in the folder.
  chmod(Folder().c_str(), 0555);
  SettingsFile file(Folder());
  Settings now = file.settings();
  now.volume = 2;
  ::testing::internal::CaptureStderr();
  file.Save(now);
  const std::string said = ::testing::internal::GetCapturedStderr();
  // Write permission comes back before the checks, since the file inside cannot be deleted without
  // it when the temporary folder is cleared.
  chmod(Folder().c_str(), 0755);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("settings not saved"), std::string::npos) << said;
  EXPECT_EQ(ReadText(Path()), "[sound]\nvolume = 5\n");
  // Only settings.ini may be left; a second entry would be a temporary file from the failed save.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1);
}
#endif

// Saved at every change of the player's, and said once.
TEST_F(SettingsFileTest, AFolderThatCannotBeMadeCostsOneLine) {
  // A file where the folder should be: no user can make the folder there.
  WriteText(Folder(), "not a folder");
  ::testing::internal::CaptureStderr();
  SettingsFile file(Folder());
  Settings now = file.settings();
  now.fullscreen = true;
  file.Save(now);
  now.volume = 4;
  // The second save carries a further change and fails as well, yet adds no line: the object
  // remembers that it has already reported the failure.
  file.Save(now);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("settings not saved"), std::string::npos) << said;
  EXPECT_EQ(ReadText(Folder()), "not a folder");
}

// A change waits a second for the ones after it, then all are written at
// once; what is left is written at the end.
TEST(SettingsKeeperTest, WritesEachChangeWithinASecondAndAtMostOnceASecond) {
  enum class Step { Change, Tick, End };
  // The change at 10 starts the second, and the one at 900 does not restart it: 1009 is too early,
  // 1010 writes 8, and 9 is never written. The change at 5000 is due at 6000, so the tick at 6500
  // writes 6, which has replaced 7 by then. The first End writes 5 at once and the second finds
  // nothing left.
  const struct {
    Step step;
    uint64_t at;
    int volume;  // what a change sets
    std::vector<int> written;
  } table[] = {
      {Step::Tick, 0, 0, {}},          {Step::Change, 10, 9, {}},
      {Step::Change, 900, 8, {}},      {Step::Tick, 1009, 0, {}},
      {Step::Tick, 1010, 0, {8}},      {Step::Tick, 5000, 0, {8}},
      {Step::Change, 5000, 7, {8}},    {Step::Tick, 5999, 0, {8}},
      {Step::Change, 6500, 6, {8}},    {Step::Tick, 6500, 0, {8, 6}},
      {Step::Change, 6600, 5, {8, 6}}, {Step::End, 6601, 0, {8, 6, 5}},
      {Step::End, 6602, 0, {8, 6, 5}},
  };
  // The keeper's callback holds a reference to this list, so it is declared first and outlives the
  // keeper.
  std::vector<int> written;
  SettingsKeeper keeper(Settings{},
                        [&written](const Settings& now) { written.push_back(now.volume); });
  for (const auto& c : table) {
    if (c.step == Step::Change) {
      // Each change starts from the keeper's current settings, which already include the ones not
      // yet written.
      Settings changed = keeper.settings();
      changed.volume = c.volume;
      keeper.Set(changed, c.at);
    }
    if (c.step == Step::Tick) keeper.WriteIfDue(c.at);
    if (c.step == Step::End) keeper.Flush();
    EXPECT_EQ(written, c.written) << c.at;
  }
  EXPECT_EQ(keeper.settings().volume, 5);
}

TEST_F(SettingsFileTest, AKeeperWithoutAFileKeepsTheChangesForTheRun) {
  SettingsKeeper alone = KeepSettingsIn(nullptr);
  Settings changed = alone.settings();
  changed.volume = 3;
  alone.Set(changed, 0);
  // Without a file, a due write and a flush must both pass quietly and leave the changed value in
  // memory.
  alone.WriteIfDue(5000);
  alone.Flush();
  EXPECT_EQ(alone.settings().volume, 3);

  SettingsFile file(Folder());
  // The keeper writes through this pointer later, so the file object has to outlive it.
  SettingsKeeper kept = KeepSettingsIn(&file);
  kept.Set(changed, 0);
  EXPECT_FALSE(std::filesystem::exists(Path()));
  // Exactly 1000 ms after the change counts as due. Only the volume reaches the file, as the rest
  // equals the defaults read from the missing file.
  kept.WriteIfDue(1000);
  EXPECT_EQ(ReadText(Path()), "[sound]\nvolume = 3\n");
}

TEST(AtomicFileTest, ReplacesWholeOrNotAtAllAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const std::string path = folder / "file.txt";
  // An empty string means success; a failure returns a text instead.
  EXPECT_EQ(ReplaceFileAtomically(path, "first"), "");
  EXPECT_EQ(ReplaceFileAtomically(path, "second, longer"), "");
  EXPECT_EQ(ReadText(path), "second, longer");
  // A folder in the way of the rename: the write fails and the folder stays as it was.
  const std::string blocked = folder / "blocked";
  // The folder is given something inside, so that the check below can tell an untouched folder
  // from one that was removed and made again.
  std::filesystem::create_directories(blocked + "/inside");
  EXPECT_NE(ReplaceFileAtomically(blocked, "text"), "");
  EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
  // A file where the folder should be made.
  EXPECT_NE(ReplaceFileAtomically(folder / "file.txt/inner", "text"), "");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no fixed order, so the names are sorted before the comparison. A
  // temporary file left by any of the four calls would show up as an extra name.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"blocked", "file.txt"}));
}

}  // namespace
}  // namespace ostravik::testing
