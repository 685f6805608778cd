#include "platform/kit.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace ostravik {

void Kit::PrintFormatted(int x, int y, Color color, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list sizing;
  va_copy(sizing, args);
  const int length = std::vsnprintf(nullptr, 0, format, sizing);
  va_end(sizing);
  if (length < 0) {
    va_end(args);
    return;
  }
  std::vector<char> text(static_cast<size_t>(length) + 1);
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  DrawText(x, y, color, std::string(text.data(), static_cast<size_t>(length)));
}

}  // namespace ostravik
