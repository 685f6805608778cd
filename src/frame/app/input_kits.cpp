/*
 * Answers the game's controller and keyboard reads from one stored input, so reads within a frame
 * agree. A pump that returns 0 asks NextFrame for the next input: ReplayKit takes it from its
 * runs, RecorderKit samples the inner kit and passes the sample to its writer. The pad and hat
 * numbers the game passes are ignored.
 */
#include "frame/app/input_kits.h"

#include <iterator>

namespace ostravik {

int FrameInputKit::PumpWindowMessages() {
  // The qualified call goes to the inner kit; unqualified, it would call this method again.
  const int result = ForwardingKit::PumpWindowMessages();
  if (result == 0) current_ = NextFrame();
  return result;
}

PadBits FrameInputKit::ReadPadButtons(int) { return current_.pad; }

void FrameInputKit::ReadPadStick(int* x_out, int* y_out, int) {
  if (x_out != nullptr) *x_out = current_.stick_x;
  if (y_out != nullptr) *y_out = current_.stick_y;
}

int FrameInputKit::ReadPadHat(int, int) { return current_.hat; }

int FrameInputKit::IsKeyDown(int scan_code) { return current_.KeyDown(scan_code) ? 1 : 0; }

FrameInput ReplayKit::NextFrame() {
  while (run_ < runs_.size() && used_ == runs_[run_].count) {
    ++run_;
    used_ = 0;
  }
  if (run_ == runs_.size()) return AfterTheEnd();
  ++used_;
  ++played_;
  return runs_[run_].input;
}

FrameInput ReplayKit::AfterTheEnd() {
  if (handover_ == nullptr) return {};
  if (!handed_over_) {
    *handover_ << "replay: the input ends after frame " << played_
               << "; the controller and keyboard take over\n";
    handed_over_ = true;
  }
  // Reads the inner kit, since this kit's own reads would return the previous frame's input.
  return ReadDevices(inner());
}

FrameInput ReadDevices(Kit& devices) {
  FrameInput input;
  input.pad = devices.ReadPadButtons(1);
  devices.ReadPadStick(&input.stick_x, &input.stick_y, 1);
  input.hat = devices.ReadPadHat(1, 0);
  for (size_t i = 0; i < std::size(BattleKeys); ++i) {
    if (devices.IsKeyDown(BattleKeys[i]) != 0) {
      input.keys = static_cast<uint8_t>(input.keys | (1u << i));
    }
  }
  return input;
}

FrameInput RecorderKit::NextFrame() {
  const FrameInput input = ReadDevices(inner());
  writer_.AddFrame(input);
  return input;
}

}  // namespace ostravik
