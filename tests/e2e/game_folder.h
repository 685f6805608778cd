// A scratch folder in which a test runs the real ostravik binary headless and
// reads back what it printed and wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/shell.h"

namespace ostravik::e2e {

class GameFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps apart two checkouts testing on one machine at once.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              (std::string("ostravik_e2e_") + std::to_string(testing::ProcessId()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "data");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Runs the game headless in the folder with `data` as its asset folder;
  // stdout and stderr land in the files out and err. Returns the exit status.
  int RunWithData(const std::string& data, const std::string& args) {
    return testing::RunShell(
        testing::InFolder(folder_, testing::Quoted(OSTRAVIK_BINARY) + " --headless --data " +
                                       testing::Quoted(data) + " " + args + " >out 2>err"));
  }
  // With the folder's empty data/: every asset is missing.
  int Run(const std::string& args) { return RunWithData("data", args); }
  // With the generated asset pack of the build.
  int RunWithPack(const std::string& args) { return RunWithData(OSTRAVIK_PACK, args); }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name) << text;
  }
  std::string Read(const std::string& name) const {
    std::ifstream file(folder_ / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::filesystem::path Path(const std::string& name) const { return folder_ / name; }

 private:
  std::filesystem::path folder_;
};

}  // namespace ostravik::e2e
