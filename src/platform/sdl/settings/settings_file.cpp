#include "platform/sdl/settings/settings_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/os/atomic_file.h"
#include "platform/os/utf8_path.h"
#include "platform/sdl/report.h"

namespace ostravik {
namespace {

namespace fs = std::filesystem;

constexpr const char* FileName = "settings.ini";

// The file's text: empty when it does not exist, nothing when it cannot be read.
std::optional<std::string> ReadText(const std::string& path) {
  std::error_code error;
  if (!fs::exists(PathFromUtf8(path), error)) return std::string();
  std::ifstream file(PathFromUtf8(path), std::ios::binary);
  std::ostringstream text;
  if (file) text << file.rdbuf();
  if (!file || file.bad()) return std::nullopt;
  return text.str();
}

}  // namespace

SettingsFile::SettingsFile(std::string folder)
    : folder_(std::move(folder)), path_(Utf8FromPath(PathFromUtf8(folder_) / FileName)) {
  const std::optional<std::string> text = ReadText(path_);
  if (!text) {
    readable_ = false;
    ReportProblem(path_,
                  std::string("cannot read (") + std::strerror(errno) + "); using the defaults");
    return;
  }
  SettingsRead read = ReadSettings(IniLines(*text));
  read_ = std::move(read.settings);
  for (const std::string& problem : read.problems) ReportProblem(path_, problem + "; skipped");
}

void SettingsFile::Save(const Settings& now) {
  // A file that could not be read might hold more than we know of.
  if (!readable_) return;
  // Read again, so that what the player wrote into it meanwhile stays.
  const std::optional<std::string> text = ReadText(path_);
  if (!text) {
    NotSaved(std::string("cannot read (") + std::strerror(errno) + ")");
    return;
  }
  IniLines changed(*text);
  WriteSettingChanges(read_, now, changed);
  if (changed.Text() == *text) return;
  const std::string why = ReplaceFileAtomically(PathFromUtf8(path_), changed.Text());
  if (!why.empty()) {
    NotSaved(why);
    return;
  }
  read_ = now;
  not_saved_.clear();
}

// The settings are saved whenever the player changes them: a folder that
// cannot be written would otherwise say so at every change.
void SettingsFile::NotSaved(const std::string& why) {
  if (why == not_saved_) return;
  not_saved_ = why;
  ReportProblem(path_, why + "; settings not saved");
}

}  // namespace ostravik
