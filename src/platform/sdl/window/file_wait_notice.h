// While the game waits for a file its host has still to deliver (a page
// fetching it over a slow line), the window shows the last picture with a
// "Loading…" notice over it, so that the wait does not look like a hang.
// Only where files can keep the game waiting is a copy of each picture kept.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/image/text.h"
#include "platform/sdl/window/notice.h"
#include "platform/sdl/window/window.h"

namespace ostravik {

class FileWaitNotice {
 public:
  FileWaitNotice(Window& window, TextRenderer& text);
  FileWaitNotice(const FileWaitNotice&) = delete;
  FileWaitNotice& operator=(const FileWaitNotice&) = delete;
  ~FileWaitNotice();

  // The picture (640 x 480) that has just gone to the window.
  void Shown(const uint32_t* picture);

 private:
  void ShowWait();

  Window& window_;
  TextRenderer& text_;
  bool watching_ = false;
  std::vector<uint32_t> last_shown_;
  Notice notice_;
};

}  // namespace ostravik
