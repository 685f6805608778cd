#include "platform/os/console.h"

namespace ostravik {

void ConnectConsole() {}

}  // namespace ostravik
