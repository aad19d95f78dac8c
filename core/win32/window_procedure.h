// The window procedure of a window owned by a C++ object. The object comes as the creation
// parameter of CreateWindowExW; from WM_NCCREATE on it is kept in GWLP_USERDATA, holds the
// window's handle and gets every message. Before that, and once the object has let go of the
// window (user data 0), the system's default procedure answers.
#pragma once

#include <windows.h>

namespace tachlyn::win32 {

template <typename Window, HWND Window::*kHandle, LRESULT (Window::*kHandler)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<Window*>(reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->*kHandle = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return (self->*kHandler)(message, wparam, lparam);
}

}  // namespace tachlyn::win32
