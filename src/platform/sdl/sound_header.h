// Checks the ID3v2 tag at the head of a sound file before the mixer sees it:
// the mixer's tag reader copies a frame of whatever length the frame claims.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ostravik {

// Empty when the file has no ID3v2 tag or a sound one, else why it is refused.
std::string CheckSoundTag(std::span<const uint8_t> file);

}  // namespace ostravik
