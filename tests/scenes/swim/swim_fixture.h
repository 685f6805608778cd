// A swimming stage loaded on the recording kit, with the layer and splash
// pictures given sizes, and helpers to feed it one frame of input at a time.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "common/shared_state.h"
#include "scenes/swim/swim_stage.h"
#include "support/recording_kit.h"

namespace ostravik {

inline testing::InputFrame Pad(PadBits pad) { return {pad, -1, 0, 0, {}}; }
inline testing::InputFrame Hat(int hat) { return {0, hat, 0, 0, {}}; }

class SwimTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }

  // A newly started process: a new kit, a new generator and the stage loaded.
  void Fresh() {
    kit = testing::RecordingKit();
    shared = SharedState();
    stage = SwimStage();
    kit.SetImageSize("gra/FG_sea.png", 800, 480);
    kit.SetImageSize("gra/荒野bk_s.png", 700, 480);
    kit.SetImageSize("gra/splash.png", 32, 32);
    stage.LoadSwimStage(kit, shared);
  }

  bool Update(const testing::InputFrame& input = {}) {
    kit.SetInput(input);
    return stage.UpdateSwimStage(kit, shared);
  }

  // Replaces the current sequence with these commands, none entered yet.
  void SetSequence(std::initializer_list<int> commands) {
    const auto length = static_cast<int32_t>(commands.size());
    stage.seq_len = length;
    stage.NewSequence(shared.std_random, length);
    int32_t i = 0;
    for (int command : commands) stage.sequence[i++] = command;
  }

  ImageHandle Icon(int slot) const { return kit.HandleOf("gra/commands.png") + slot; }

  testing::RecordingKit kit;
  SharedState shared;
  SwimStage stage;
};

}  // namespace ostravik
