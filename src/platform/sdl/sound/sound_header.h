// Finds where a sound file's audio begins, past an ID3v2 tag: the game wants
// no title or artist, and the mixer's tag reader is not to be trusted.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace ostravik {

// 0 when the file has no ID3v2 tag; nothing when the tag claims more bytes
// than the file holds.
std::optional<size_t> AudioStart(std::span<const uint8_t> file);

}  // namespace ostravik
