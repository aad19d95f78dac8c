// Registering a window class of the program: the class belongs to the module that started the
// process, so that every window of the program can be created from it.
#pragma once

#include <windows.h>

namespace tachlyn::win32 {

struct WindowClass {
  const wchar_t* name;
  WNDPROC procedure;
  HCURSOR cursor = nullptr;
  HICON icon = nullptr;
  UINT style = 0;  // CS_ flags
};

// Answers the class's atom, 0 when the system refused it.
inline ATOM RegisterWindowClass(const WindowClass& settings) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.style = settings.style;
  window_class.lpfnWndProc = settings.procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hCursor = settings.cursor;
  window_class.hIcon = settings.icon;
  window_class.lpszClassName = settings.name;
  return RegisterClassExW(&window_class);
}

}  // namespace tachlyn::win32
