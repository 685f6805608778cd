// Where a play's input comes from: one FrameInput for each frame, asked for
// once the kit's PumpWindowMessages has let the frame begin. The kit answers
// the game's controller and keyboard reads from it, and the frame's
// observers see it, so a recording holds exactly the input the game read.
//
// A source may stand in front of another: the replay hands over to the
// devices where its file ends, and the assists (assist_input.h) wrap the
// devices' source, before anything records the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

#include "frame/app/input_file.h"
#include "platform/kit.h"

namespace ostravik {

class InputSource {
 public:
  virtual ~InputSource() = default;

  virtual FrameInput Next() = 0;
  // True once the source has nothing more to play: the play ends before
  // another frame begins.
  virtual bool Ended() const { return false; }
};

// The player at controller 1 and the keyboard, as the kit sampled them.
class DevicesInput final : public InputSource {
 public:
  explicit DevicesInput(Kit& kit) : kit_(kit) {}

  FrameInput Next() override { return kit_.ReadDevices(); }

 private:
  Kit& kit_;
};

// A recording, frame by frame. Where its frames end, no button is held; or,
// given a source to hand over to, that source goes on, one line on `said`
// telling the player so.
class ReplayInput final : public InputSource {
 public:
  explicit ReplayInput(std::vector<InputSpan> spans) : spans_(std::move(spans)) {}
  ReplayInput(std::vector<InputSpan> spans, InputSource& after, std::ostream& said)
      : spans_(std::move(spans)), after_(&after), said_(&said) {}

  FrameInput Next() override;

 private:
  FrameInput AfterTheEnd();

  std::vector<InputSpan> spans_;
  InputSource* after_ = nullptr;
  std::ostream* said_ = nullptr;
  size_t span_ = 0;
  int64_t used_ = 0;    // frames taken from spans_[span_]
  int64_t played_ = 0;  // frames taken from all the spans
  bool handed_over_ = false;
};

}  // namespace ostravik
