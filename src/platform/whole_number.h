// Whole numbers read from the player's text: the command line, the settings
// file and replay files all take a number only when every character of it is
// a digit of the base (a leading '-' for signed types) and it lies in range.
#pragma once

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace ostravik {

template <typename T>
std::optional<T> WholeNumber(std::string_view text, T low = std::numeric_limits<T>::min(),
                             T high = std::numeric_limits<T>::max(), int base = 10) {
  T value{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, base);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace ostravik
