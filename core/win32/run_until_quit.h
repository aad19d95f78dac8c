// The message loop of a program's main thread.
#pragma once

#include <windows.h>

namespace tachlyn::win32 {

// Dispatches the thread's messages until a quit message arrives: the one the program posts when
// its window is gone or, with `seconds` above 0, one posted after that many seconds.
inline void RunUntilQuit(long seconds) {
  if (seconds > 0) {
    SetTimer(nullptr, 0, static_cast<UINT>(seconds * 1000),
             [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); });
  }
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace tachlyn::win32
