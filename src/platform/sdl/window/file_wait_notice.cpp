#include "platform/sdl/window/file_wait_notice.h"

#include "platform/os/arriving_files.h"
#include "platform/sdl/image/canvas.h"

namespace ostravik {

FileWaitNotice::FileWaitNotice(Window& window, TextRenderer& text) : window_(window), text_(text) {
  watching_ = WatchLongWaits([this] { ShowWait(); });
}

FileWaitNotice::~FileWaitNotice() {
  if (watching_) WatchLongWaits(nullptr);
}

void FileWaitNotice::Shown(const uint32_t* picture) {
  if (watching_) last_shown_.assign(picture, picture + Canvas::Width * Canvas::Height);
}

void FileWaitNotice::ShowWait() {
  if (last_shown_.empty()) return;
  // Its own clock: on view for as long as this one picture is.
  notice_.Show("Loading…", 0);
  window_.Show(notice_.Over(last_shown_.data(), text_, 0));
}

}  // namespace ostravik
