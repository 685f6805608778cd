// Kits that stand between the game and the real kit and answer the game's
// controller and keyboard reads from one FrameInput per frame: the replay's
// from a file, the recorder's from the devices, sampled once and written down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "frame/app/forwarding_kit.h"
#include "frame/app/input_file.h"

namespace ostravik {

// Answers the reads from the current frame's input; a new frame begins with
// every PumpWindowMessages that lets the loop go on.
class FrameInputKit : public ForwardingKit {
 public:
  using ForwardingKit::ForwardingKit;

  int PumpWindowMessages() override;
  PadBits ReadPadButtons(int pad) override;
  void ReadPadStick(int* x_out, int* y_out, int pad) override;
  int ReadPadHat(int pad, int hat) override;
  int IsKeyDown(int scan_code) override;

 protected:
  virtual FrameInput NextFrame() = 0;

 private:
  FrameInput current_;
};

// Plays the runs back one frame at a time. After the last, with `handover`
// the inner kit's devices give the input, one line on `handover` saying so;
// without, there is no input.
class ReplayKit final : public FrameInputKit {
 public:
  ReplayKit(Kit& inner, std::vector<InputRun> runs, std::ostream* handover = nullptr)
      : FrameInputKit(inner), runs_(std::move(runs)), handover_(handover) {}

 private:
  FrameInput NextFrame() override;
  FrameInput AfterTheEnd();

  std::vector<InputRun> runs_;
  size_t run_ = 0;
  int64_t used_ = 0;    // frames taken from runs_[run_]
  int64_t played_ = 0;  // frames taken from all the runs
  std::ostream* handover_;
  bool handed_over_ = false;
};

// What the kit's controller and keyboard give this frame.
FrameInput ReadDevices(Kit& devices);

// Reads the inner kit's devices once per frame and writes what it read.
class RecorderKit final : public FrameInputKit {
 public:
  RecorderKit(Kit& inner, InputWriter& writer) : FrameInputKit(inner), writer_(writer) {}

 private:
  FrameInput NextFrame() override;

  InputWriter& writer_;
};

}  // namespace ostravik
