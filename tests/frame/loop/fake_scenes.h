// Stand-in scenes for the frame loop's tests. Each marks its steps in a trail
// that interleaves them with the recording kit's log, so a test sees which
// step ran where among the kit calls.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "frame/loop/frame_loop.h"
#include "support/recording_kit.h"

namespace ostravik::testing {

class Trail {
 public:
  explicit Trail(const RecordingKit& kit) : kit_(kit) {}

  void Mark(const std::string& text) {
    Sync();
    lines_.push_back(text);
  }
  // The kit's log with the marks in place.
  const std::vector<std::string>& Lines() {
    Sync();
    return lines_;
  }
  // The lines from the index `from` on.
  std::vector<std::string> Since(size_t from) {
    Sync();
    return {lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end()};
  }

 private:
  void Sync() {
    for (; seen_ < kit_.Log().size(); ++seen_) lines_.push_back(kit_.Log()[seen_]);
  }

  const RecordingKit& kit_;
  std::vector<std::string> lines_;
  size_t seen_ = 0;
};

// Finishes on its finish_at-th update since its load (never when 0). Marks
// "name.Load(variant) key=RRGGBB", "name.Update t=N", "name.Draw t=N", "name.Reset".
class FakeScene final : public SceneSteps {
 public:
  FakeScene(std::string name, Trail& trail, const RecordingKit& kit)
      : name_(std::move(name)), trail_(trail), kit_(kit) {}

  int finish_at = 1;
  int set_key = -1;  // a colour this scene's load leaves as the key, as some real loads do
  int updates = 0;

  void Load(Kit& kit, SharedState&, int variant) override {
    char key[8];
    std::snprintf(key, sizeof key, "%06x", static_cast<unsigned>(kit_.color_key()));
    trail_.Mark(name_ + ".Load(" + std::to_string(variant) + ") key=" + key);
    if (set_key >= 0) kit.SetColorKey(set_key >> 16, (set_key >> 8) & 0xFF, set_key & 0xFF);
    updates = 0;
  }
  bool Update(Kit&, SharedState& shared) override {
    trail_.Mark(name_ + ".Update t=" + std::to_string(shared.time_left));
    ++updates;
    return finish_at > 0 && updates >= finish_at;
  }
  void Draw(Kit&, const SharedState& shared) override {
    trail_.Mark(name_ + ".Draw t=" + std::to_string(shared.time_left));
  }
  void HashState(StateHash& hash) const override { hash.Add(static_cast<int32_t>(updates)); }
  void Reset() override {
    trail_.Mark(name_ + ".Reset");
    updates = 0;
  }

 private:
  std::string name_;
  Trail& trail_;
  const RecordingKit& kit_;
};

// A frame loop over stand-in scenes that all finish on their first update.
// Like the real ones, the battle's load changes the colour key and the event
// stage's leaves it black.
struct FakeGame {
  FakeGame() {
    battle.set_key = 0x0000FF;
    event_stage.set_key = 0x000000;
  }

  RecordingKit kit;
  Trail trail{kit};
  FakeScene story{"story", trail, kit};
  FakeScene game_over{"game_over", trail, kit};
  FakeScene battle{"battle", trail, kit};
  FakeScene run_stage{"run_stage", trail, kit};
  FakeScene swim_stage{"swim_stage", trail, kit};
  FakeScene ending{"ending", trail, kit};
  FakeScene event_stage{"event_stage", trail, kit};
  FrameState state;
  FrameLoop loop{state, {story, game_over, battle, run_stage, swim_stage, ending, event_stage}};

  // One pass of the loop's body, as the game runs it.
  void Frame() {
    kit.PumpWindowMessages();
    loop.StartFrame(kit);
    loop.PlayScene(kit);
    kit.PresentFrame();
  }
  // Starts up and leaves the title with button 4 in the first frame.
  void StartAndLeaveTitle() {
    loop.StartUp(kit);
    kit.SetPad(PadButton(4));
    Frame();
    kit.SetPad(0);
  }
};

}  // namespace ostravik::testing
