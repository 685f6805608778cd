#include "platform/kit.h"

#include <cstdarg>
#include <cstdio>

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
  formatted_.resize(static_cast<size_t>(length));
  std::vsnprintf(formatted_.data(), formatted_.size() + 1, format, args);
  va_end(args);
  DrawText(x, y, color, formatted_);
}

}  // namespace ostravik
