// Calls a function about once a frame (every 16 ms, as Windows' timer tick allows) on the thread
// that made it, through a message-only window of its own, so that it runs in any message loop of
// that thread, a menu's or a box's included.
#pragma once

#include <windows.h>

#include <functional>

namespace tachlyn {

class FrameTimer {
 public:
  explicit FrameTimer(std::function<void()> tick);
  ~FrameTimer();
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  static constexpr const wchar_t* kClassName = L"TachlynFrameTimer";
  static constexpr UINT kIntervalMs = 16;

 private:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam);

  std::function<void()> tick_;
  HWND window_ = nullptr;
};

}  // namespace tachlyn
