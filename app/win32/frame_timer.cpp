/*
 * Runs a stored function from the timer messages of a hidden window, which the constructor creates
 * and the destructor takes away. The window procedure receives the object as creation parameter
 * and fills window_, so after a failed creation the handle stays null and no timer starts.
 */
#include "app/win32/frame_timer.h"

#include <utility>

#include "core/win32/window_class.h"
#include "core/win32/window_procedure.h"

namespace tachlyn {
namespace {

constexpr UINT_PTR kTimerId = 1;

}  // namespace

FrameTimer::FrameTimer(std::function<void()> tick) : tick_(std::move(tick)) {
  static const ATOM registered = win32::RegisterWindowClass(
      {kClassName,
       win32::WindowProcedure<FrameTimer, &FrameTimer::window_, &FrameTimer::OnMessage>});
  static_cast<void>(registered);
  CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                  GetModuleHandleW(nullptr), this);
  if (window_ != nullptr) SetTimer(window_, kTimerId, kIntervalMs, nullptr);
}

FrameTimer::~FrameTimer() {
  if (window_ == nullptr) return;
  KillTimer(window_, kTimerId);
  // The window goes with the object: its last messages no longer reach it.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

LRESULT FrameTimer::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TIMER && wparam == kTimerId) {
    // Timer messages do not pile up: a tick that outlasts the interval delays the next one instead
    // of queuing several.
    tick_();
    return 0;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

}  // namespace tachlyn
