// Missing devices seen from outside the process. The kit's own tests cover
// the rest: virtual pads with and without a mapping, unplugging and plugging
// back, no audio device, the inactive window.
#include "e2e/game_folder.h"

namespace ostravik {
namespace {

class DevicesTest : public e2e::GameFolderTest {};

TEST_F(DevicesTest, WithoutADisplayTheGameSaysSoAndExitsWithMinusOne) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows program always has a desktop to open its window on";
#else
  const std::string command = "cd '" + Path("").string() +
                              "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                              OSTRAVIK_BINARY "' --data '" OSTRAVIK_PACK "' >out 2>err";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 255);
  const std::string said = Read("err");
  EXPECT_EQ(said.rfind("ostravik: display: no display found", 0), 0u) << said;
  EXPECT_NE(said.find("--headless"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
#endif
}

}  // namespace
}  // namespace ostravik
