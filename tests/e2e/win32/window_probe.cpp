// A look at the windows of a Wine session, for the end-to-end tests of the Windows build: a
// Windows program sees Wine's windows as Windows knows them (their frames, places and owners).
//
//   window_probe rect CAPTION   "x y width height" of the top-level window with that caption
//   window_probe class CLASS    the same for the top-level window of that window class
//   window_probe end CAPTION    ends the process of the window with that caption at once
//   window_probe foreground     "CLASS CAPTION" of the foreground window (the one with the
//                               keyboard)
//   window_probe active CLASS   the window class of the active window of the thread of the
//                               window of that class, "none" when the thread has none active
//   window_probe count CLASS    how many top-level windows of that class there are
//   window_probe window CLASS   shows a window of that class captioned "Another program", as
//                               another program would, until the process is ended
//
// The exit status is 1 when there is no such window, 2 for a command it does not know.
#include <windows.h>

#include <array>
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

int PrintForeground() {
  std::array<wchar_t, 256> name{};
  std::array<wchar_t, 256> caption{};
  const HWND window = GetForegroundWindow();
  if (window == nullptr || GetClassNameW(window, name.data(), static_cast<int>(name.size())) == 0)
    return 1;
  GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()));
  std::printf("%ls %ls\n", name.data(), caption.data());
  return 0;
}

int PrintActiveOfThread(HWND window) {
  GUITHREADINFO info{.cbSize = sizeof(GUITHREADINFO)};
  const DWORD thread = window != nullptr ? GetWindowThreadProcessId(window, nullptr) : 0;
  if (thread == 0 || GetGUIThreadInfo(thread, &info) == FALSE) return 1;
  std::array<wchar_t, 256> name{};
  if (info.hwndActive == nullptr ||
      GetClassNameW(info.hwndActive, name.data(), static_cast<int>(name.size())) == 0) {
    std::printf("none\n");
  } else {
    std::printf("%ls\n", name.data());
  }
  return 0;
}

int PrintCount(const wchar_t* window_class) {
  int count = 0;
  for (HWND window = FindWindowExW(nullptr, nullptr, window_class, nullptr); window != nullptr;
       window = FindWindowExW(nullptr, window, window_class, nullptr)) {
    ++count;
  }
  std::printf("%d\n", count);
  return 0;
}

int ShowWindowOfClass(const wchar_t* window_class) {
  const WNDCLASSW type{.lpfnWndProc = DefWindowProcW,
                       .hInstance = GetModuleHandleW(nullptr),
                       .lpszClassName = window_class};
  if (RegisterClassW(&type) == 0) return 1;
  const HWND window = CreateWindowExW(0, window_class, L"Another program", WS_OVERLAPPEDWINDOW, 100,
                                      100, 300, 200, nullptr, nullptr, type.hInstance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0)
    DispatchMessageW(&message);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::span args(argv, static_cast<std::size_t>(argc));
  if (args.size() == 2 && std::wstring_view(args[1]) == L"foreground") return PrintForeground();
  if (args.size() != 3) return 2;
  const std::wstring_view command = args[1];
  if (command == L"rect") return PrintRect(FindWindowW(nullptr, args[2]));
  if (command == L"class") return PrintRect(FindWindowW(args[2], nullptr));
  if (command == L"end") return EndProcessOf(FindWindowW(nullptr, args[2]));
  if (command == L"active") return PrintActiveOfThread(FindWindowW(args[2], nullptr));
  if (command == L"count") return PrintCount(args[2]);
  if (command == L"window") return ShowWindowOfClass(args[2]);
  return 2;
}
