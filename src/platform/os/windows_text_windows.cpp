/*
 * Converts text by calling the system twice, first to measure and then to fill, and turns the last
 * error code into a short UTF-8 message.
 */
#include <windows.h>

#include <climits>

#include "platform/os/windows_text.h"

namespace ostravik {

std::wstring WideFromUtf8(std::string_view utf8) {
  // The API takes lengths as int and fails on a length of zero.
  if (utf8.empty() || utf8.size() > INT_MAX) return {};
  const int size = static_cast<int>(utf8.size());
  // With no buffer it only counts: the two bytes of "é" give 1. The size is passed explicitly, so
  // no terminator is counted.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty() || wide.size() > INT_MAX) return {};
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::string LastErrorText() {
  // Read before anything else, since later calls may replace the code.
  const DWORD code = GetLastError();
  wchar_t* message = nullptr;
  // The system allocates the buffer and stores its address in message, hence the cast and the
  // LocalFree below.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::wstring text = length ? std::wstring(message, length) : L"";
  LocalFree(message);
  // System messages usually end in a full stop and a line break, which would spoil a message put
  // in brackets.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.')) {
    text.pop_back();
  }
  if (text.empty()) return "system error " + std::to_string(code);
  return Utf8FromWide(text);
}

}  // namespace ostravik
