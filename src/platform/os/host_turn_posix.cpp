#include "platform/os/host_turn.h"

namespace ostravik {

// The program has its own thread: no one waits for a turn.
void GiveHostATurn() {}

void TellHostStandingStill(bool) {}

}  // namespace ostravik
