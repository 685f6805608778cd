#include <windows.h>

#include "platform/os/windows_text.h"
#include "support/child_process.h"

namespace ostravik::testing {

struct ChildProcess::System {
  PROCESS_INFORMATION process{};
  bool killed = false;
  bool ended = false;
  ChildEnd end;
};

namespace {

// The exit code TerminateProcess gives a killed child: 128 + SIGKILL's number
// elsewhere, which the game never exits with.
constexpr UINT kKilledCode = 137;

// WORD as the C runtime's parser of a command line takes it back: quoted when
// it holds a space or a quote, a quote and the backslashes before it escaped.
std::wstring CommandWord(const std::wstring& word) {
  if (!word.empty() && word.find_first_of(L" \t\"") == std::wstring::npos) return word;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

std::wstring WidePath(const std::filesystem::path& path) {
  return WideFromUtf8(std::filesystem::path(path).make_preferred().string());
}

// A handle the child inherits.
HANDLE OpenForChild(const std::wstring& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     &inherited, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// What the test does with the Ctrl+C it sends its game: nothing.
BOOL WINAPI KeepRunning(DWORD event) { return event == CTRL_C_EVENT ? TRUE : FALSE; }

// Ctrl+C reaches every program on a console, and a test shares ctest's with
// the tests beside it (and under Wine without a terminal has none that works):
// the test makes a hidden console of its own, which the game joins as it
// would a player's.
void OwnConsole() {
  static const bool made = [] {
    FreeConsole();
    if (!AllocConsole()) return false;
    if (const HWND window = GetConsoleWindow()) ShowWindow(window, SW_HIDE);
    return SetConsoleCtrlHandler(KeepRunning, TRUE) != 0;
  }();
  (void)made;
}

void Close(HANDLE handle) {
  if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
}

}  // namespace

ChildProcess::ChildProcess(const std::filesystem::path& folder, const std::string& program,
                           const std::vector<std::string>& args)
    : system_(std::make_unique<System>()) {
  OwnConsole();
  std::wstring command = CommandWord(WidePath(program));
  for (const std::string& arg : args) command += L" " + CommandWord(WideFromUtf8(arg));
  const HANDLE input = OpenForChild(L"NUL", GENERIC_READ, OPEN_EXISTING);
  const HANDLE out = OpenForChild(WidePath(folder / "out"), GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE err = OpenForChild(WidePath(folder / "err"), GENERIC_WRITE, CREATE_ALWAYS);
  if (input != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = out;
    startup.hStdError = err;
    // In the test's process group: a group of its own would ignore Ctrl+C.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        WidePath(folder).c_str(), &startup, &system_->process)) {
      system_->process = {};
    }
  }
  Close(input);
  Close(out);
  Close(err);
}

ChildProcess::~ChildProcess() {
  if (!Started()) return;
  if (!system_->ended) {
    Kill();
    Wait();
  }
  CloseHandle(system_->process.hThread);
  CloseHandle(system_->process.hProcess);
}

bool ChildProcess::Started() const { return system_->process.hProcess != nullptr; }

bool ChildProcess::Stop(StopRequest request) {
  if (!Started()) return false;
  switch (request) {
    case StopRequest::kInterrupt:
      // Every program on the test's console: the game and the test, which lets it pass.
      return GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
    case StopRequest::kTerminate:
    case StopRequest::kHangUp:
      return false;
  }
  return false;
}

void ChildProcess::Kill() {
  if (!Started() || WaitForSingleObject(system_->process.hProcess, 0) != WAIT_TIMEOUT) return;
  if (TerminateProcess(system_->process.hProcess, kKilledCode)) system_->killed = true;
}

ChildEnd ChildProcess::Wait(std::chrono::milliseconds limit) {
  if (!Started() || system_->ended) return system_->end;
  const HANDLE process = system_->process.hProcess;
  const DWORD waited = WaitForSingleObject(process, static_cast<DWORD>(limit.count()));
  DWORD code = 0;
  if (waited == WAIT_TIMEOUT) {
    Kill();
    WaitForSingleObject(process, INFINITE);
    system_->end = {Ending::kRunning, -1};
  } else if (waited != WAIT_OBJECT_0 || !GetExitCodeProcess(process, &code)) {
    system_->end = {Ending::kUnknown, -1};
  } else if (system_->killed && code == kKilledCode) {
    system_->end = {Ending::kKilled, -1};
  } else {
    system_->end = {Ending::kExited, static_cast<int>(code)};
  }
  system_->ended = true;
  return system_->end;
}

bool CanSend(StopRequest request, std::string& why_not) {
  switch (request) {
    case StopRequest::kInterrupt:
      return true;
    case StopRequest::kTerminate:
      why_not =
          "the console's close event comes only from closing the console, which would end the "
          "test with the game; Wine 8 ends a console's programs on close without the event";
      return false;
    case StopRequest::kHangUp:
      why_not = "Windows has no hang-up signal";
      return false;
  }
  return false;
}

}  // namespace ostravik::testing
