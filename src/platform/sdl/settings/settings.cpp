/*
 * Turns the entries of an ini file into Settings and writes changed values back. Both directions
 * share one table of readers, keyed "section.key": reading sends each entry through Problem to its
 * reader, or to ReadKey for the keyboard, and gathers the reasons for refusal by line. Writing
 * compares two Settings and uses the same readers to tell IniLines::Set which old lines hold a
 * usable value. A value that is to be saved therefore needs both a reader in the table and a
 * comparison in WriteSettingChanges, under the same name.
 */
#include "platform/sdl/settings/settings.h"

#include <SDL_keyboard.h>

#include <cctype>
#include <functional>
#include <map>

#include "platform/kit_options.h"
#include "platform/sdl/window/window_controls.h"
#include "platform/whole_number.h"

namespace ostravik {
namespace {

constexpr int MaxSide = 16384;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::optional<bool> YesNo(const std::string& text) {
  const std::string word = Lower(text);
  if (word == "yes" || word == "true" || word == "on" || word == "1") return true;
  if (word == "no" || word == "false" || word == "off" || word == "0") return false;
  return std::nullopt;
}

std::optional<WindowSize> SizeOf(const std::string& text) {
  // Lowered so that "1280X960" works too. Lower keeps the length, so the position, here 4, also
  // fits the original text.
  const size_t x = Lower(text).find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto width = WholeNumber<int>(std::string_view(text).substr(0, x), 1, MaxSide);
  const auto height = WholeNumber<int>(std::string_view(text).substr(x + 1), 1, MaxSide);
  if (!width || !height) return std::nullopt;
  return WindowSize{*width, *height};
}

// Empty when the key took the value, else why not.
using ValueReader = std::function<std::string(const std::string& value, Settings& settings)>;

// A refused value leaves `into` untouched, so the default or the value from an earlier line
// stands.
template <typename T>
std::string Take(std::optional<T> parsed, T& into, const std::string& want) {
  if (!parsed) return "wants " + want;
  into = *parsed;
  return "";
}

// Built at the first call and kept until the program ends, so references to its readers stay
// valid. The names must be lower case, because Problem lowers what it looks up.
const std::map<std::string, ValueReader>& ValueReaders() {
  static const std::map<std::string, ValueReader> readers = {
      {"window.scale",
       [](const std::string& v, Settings& s) {
         return Take(WholeNumber(v, 0, MaxScale), s.scale, "0 to " + std::to_string(MaxScale));
       }},
      {"window.size",
       [](const std::string& v, Settings& s) {
         const std::optional<WindowSize> size = SizeOf(v);
         if (!size) return std::string("wants WIDTHxHEIGHT, e.g. 1280x960");
         s.size = size;
         // Not "", because both returns of the lambda must have the same type for it to be
         // deduced.
         return std::string();
       }},
      {"window.fullscreen",
       [](const std::string& v, Settings& s) { return Take(YesNo(v), s.fullscreen, "yes or no"); }},
      {"sound.volume",
       [](const std::string& v, Settings& s) {
         return Take(WholeNumber<int>(v, 1, MasterVolume::Steps), s.volume, "1 to 10");
       }},
      {"sound.mute",
       [](const std::string& v, Settings& s) { return Take(YesNo(v), s.mute, "yes or no"); }},
      {"assist.speed",
       [](const std::string& v, Settings& s) {
         // The range is only the first test: 75 lies within it, but it must also pass IsGameSpeed,
         // which is asked only when there is a number.
         const std::optional<int> speed = WholeNumber<int>(v, 50, 100);
         return Take(speed && IsGameSpeed(*speed) ? speed : std::nullopt, s.assists.speed,
                     "100, 90, 80, 70, 60 or 50");
       }},
      {"assist.hold_to_mash",
       [](const std::string& v, Settings& s) {
         return Take(YesNo(v), s.assists.hold_to_mash, "yes or no");
       }},
      {"assist.one_press_for_two",
       [](const std::string& v, Settings& s) {
         return Take(YesNo(v), s.assists.one_press_for_two, "yes or no");
       }},
  };
  return readers;
}

// Binds only after the key and the control have both been accepted, so a refused line leaves the
// layout as it was.
std::string ReadKey(const IniLines::Entry& entry, KeyboardLayout& layout) {
  const SDL_Scancode key = SDL_GetScancodeFromName(entry.key.c_str());
  if (key == SDL_SCANCODE_UNKNOWN) return "no key is named '" + entry.key + "'";
  if (IsWindowKey(key)) {
    return entry.key + " belongs to the window (pause, volume, fullscreen or screenshot)";
  }
  const std::optional<KeyControl> control = ControlNamed(entry.value);
  if (!control) return "wants 'button 1' .. 'button 12', up, down, left, right, circle or none";
  layout.Bind(key, *control);
  return "";
}

std::string Problem(const IniLines::Entry& entry, Settings& settings) {
  const std::string section = Lower(entry.section);
  if (section == "keyboard") return ReadKey(entry, settings.keyboard);
  // A key ahead of the first section has an empty section name, so "scale" there is looked up as
  // ".scale" and reported as unknown.
  const auto reader = ValueReaders().find(section + "." + Lower(entry.key));
  if (reader == ValueReaders().end()) {
    return "unknown setting '" + entry.key + "'" +
           (entry.section.empty() ? "" : " in [" + entry.section + "]");
  }
  return reader->second(entry.value, settings);
}

// These must be words that YesNo accepts, or a saved line would be refused at the next read.
const char* YesOrNo(bool value) { return value ? "yes" : "no"; }

}  // namespace

SettingsRead ReadSettings(const IniLines& file) {
  SettingsRead read;
  // Sorted by line number, which merges the unreadable lines and the refused values into file
  // order. A line is one or the other, so neither overwrites the other's reason.
  std::map<int, std::string> problems;
  for (const int line : file.unreadable())
    problems[line] = "not 'key = value', a [section] or a comment";
  // In file order, so the last usable line for a setting wins, the same one that Set later
  // rewrites. With volume = 4, then 7, then 99, the volume is 7 and only the 99 is reported.
  for (const IniLines::Entry& entry : file.entries()) {
    const std::string why = Problem(entry, read.settings);
    if (!why.empty()) problems[entry.line] = entry.key + ": " + why;
  }
  for (const auto& [line, why] : problems) {
    read.problems.push_back("line " + std::to_string(line) + ": " + why);
  }
  return read;
}

namespace {

// Sets a window, sound or assist value, leaving the lines whose value the game cannot read as they
// are.
void SetValue(IniLines& file, const std::string& section, const std::string& key,
              const std::string& value) {
  // at() throws for a name that is not in the table, so section and key must be spelled as they
  // are there.
  const ValueReader& reader = ValueReaders().at(section + "." + key);
  file.Set(section, key, value, [&reader](const std::string& old_value) {
    // The reader stores what it accepts, so the trial runs on settings that are thrown away.
    Settings scratch;
    return reader(old_value, scratch).empty();
  });
}

}  // namespace

void WriteSettingChanges(const Settings& before, const Settings& now, IniLines& file) {
  if (now.scale != before.scale) SetValue(file, "window", "scale", std::to_string(now.scale));
  // A size that has become empty is not written, since no text stands for it; the line in the file
  // stays.
  if (now.size && now.size != before.size) {
    SetValue(file, "window", "size",
             std::to_string(now.size->width) + "x" + std::to_string(now.size->height));
  }
  if (now.fullscreen != before.fullscreen)
    SetValue(file, "window", "fullscreen", YesOrNo(now.fullscreen));
  if (now.volume != before.volume) SetValue(file, "sound", "volume", std::to_string(now.volume));
  if (now.mute != before.mute) SetValue(file, "sound", "mute", YesOrNo(now.mute));
  const Assists& was = before.assists;
  const Assists& is = now.assists;
  if (is.speed != was.speed) SetValue(file, "assist", "speed", std::to_string(is.speed));
  if (is.hold_to_mash != was.hold_to_mash) {
    SetValue(file, "assist", "hold_to_mash", YesOrNo(is.hold_to_mash));
  }
  if (is.one_press_for_two != was.one_press_for_two) {
    SetValue(file, "assist", "one_press_for_two", YesOrNo(is.one_press_for_two));
  }
}

}  // namespace ostravik
