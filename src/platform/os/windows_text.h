// UTF-8 and the UTF-16 of the Windows API, and the system's error messages.
#pragma once

#include <string>
#include <string_view>

namespace ostravik {

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// The system's message for GetLastError()'s code, in a few words.
std::string LastErrorText();

}  // namespace ostravik
