// Where the game shares its one thread with a host that must run in between
// (a browser's page), gives the host its turn and carries on where it was;
// elsewhere returns at once. The page shows a drawn frame only then.
#pragma once

namespace ostravik {

void GiveHostATurn();
// Tells the host whether the game stands still (paused, or its window not
// active): a page lets the screen sleep meanwhile.
void TellHostStandingStill(bool still);

}  // namespace ostravik
