// A look at the windows of a Wine session, for the end-to-end tests of the Windows build: a
// Windows program sees Wine's windows as Windows knows them (their frames, places and owners).
//
//   window_probe rect CAPTION   "x y width height" of the top-level window with that caption
//   window_probe class CLASS    the same for the top-level window of that window class
//   window_probe end CAPTION    ends the process of the window with that caption at once
//
// The exit status is 1 when there is no such window, 2 for a command it does not know.
#include <windows.h>

#include <cstdio>
#include <span>
#include <string_view>

namespace {

int PrintRect(HWND window) {
  RECT rect{};
  if (window == nullptr || GetWindowRect(window, &rect) == FALSE) return 1;
  std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
              rect.bottom - rect.top);
  return 0;
}

int EndProcessOf(HWND window) {
  DWORD process_id = 0;
  if (window == nullptr || GetWindowThreadProcessId(window, &process_id) == 0) return 1;
  HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, process_id);
  if (process == nullptr) return 1;
  const BOOL ended = TerminateProcess(process, 1);
  CloseHandle(process);
  return ended != FALSE ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::span args(argv, static_cast<std::size_t>(argc));
  if (args.size() != 3) return 2;
  const std::wstring_view command = args[1];
  if (command == L"rect") return PrintRect(FindWindowW(nullptr, args[2]));
  if (command == L"class") return PrintRect(FindWindowW(args[2], nullptr));
  if (command == L"end") return EndProcessOf(FindWindowW(nullptr, args[2]));
  return 2;
}
