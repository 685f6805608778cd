// A running stage loaded on the recording kit, with known layer and dust sizes.
#pragma once

#include "common/shared_state.h"
#include "scenes/run/run_stage.h"
#include "support/recording_kit.h"

namespace ostravik {

constexpr PadBits Button1Bit = 0x10;

struct RunFixture {
  testing::RecordingKit kit;
  SharedState shared;
  RunStage stage;

  RunFixture() {
    kit.SetImageSize("gra/荒野.png", 800, 480);
    kit.SetImageSize("gra/荒野bk.png", 700, 480);
    kit.SetImageSize("gra/dust.png", 33, 17);
    stage.LoadRunStage(kit, shared, 0);
    kit.ClearLog();
  }

  bool Update(PadBits pad = 0) {
    kit.SetPad(pad);
    return stage.UpdateRunStage(kit, shared);
  }
};

}  // namespace ostravik
