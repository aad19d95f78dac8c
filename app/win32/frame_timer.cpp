#include "app/win32/frame_timer.h"

#include <utility>

#include "core/win32/window_class.h"
#include "core/win32/window_procedure.h"

namespace tachlyn {

FrameTimer::FrameTimer(std::function<void()> tick, std::chrono::nanoseconds frame)
    : tick_(std::move(tick)), frame_(frame) {
  static const ATOM registered = win32::RegisterWindowClass(
      {kClassName,
       win32::WindowProcedure<FrameTimer, &FrameTimer::window_, &FrameTimer::OnMessage>});
  static_cast<void>(registered);
  CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                  GetModuleHandleW(nullptr), this);
}

FrameTimer::~FrameTimer() {
  if (window_ == nullptr) return;
  // The window goes with the object: its last messages no longer reach it.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

void FrameTimer::Resume() {
  if (!running_.exchange(true) && window_ != nullptr) PostMessageW(window_, kTickMessage, 0, 0);
}

LRESULT FrameTimer::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != kTickMessage) return DefWindowProcW(window_, message, wparam, lparam);
  if (!running_) return 0;
  tick_();
  if (!running_) return 0;
  // The next frame a frame after this one's time; after a pause, or a frame missed, a frame
  // from now.
  const Clock::time_point now = Clock::now();
  next_ = next_ + frame_ > now ? next_ + frame_ : now + frame_;
  wake_.PostAfter(window_, kTickMessage,
                  std::chrono::ceil<std::chrono::milliseconds>(next_ - Clock::now()));
  return 0;
}

}  // namespace tachlyn
