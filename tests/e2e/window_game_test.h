// What the window tests share: a folder of their own for the files a game
// writes, and the game run through the app as main runs it, with what it
// printed kept for the checks and the failure messages.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/app/app.h"
#include "support/shell.h"

namespace ostravik::e2e {

class WindowGameTest : public ::testing::Test {
 protected:
  explicit WindowGameTest(std::string name) : name_(std::move(name)) {}

  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("ostravik_" + name_ + "_" + std::to_string(::ostravik::testing::ProcessId()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Runs the game with the built pack; the trace is this run's, the messages pile up.
  int Run(std::vector<std::string> args, const KitFactory& make_kit) {
    args.insert(args.end(), {"--data", OSTRAVIK_PACK});
    std::ostringstream out, errors;
    const int result = AppMain(args, AppEnvironment{}, make_kit, out, errors);
    trace_ = out.str();
    said_ += errors.str();
    return result;
  }

  std::string Path(const char* name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
  std::string trace_;
  std::string said_;

 private:
  std::string name_;
};

}  // namespace ostravik::e2e
