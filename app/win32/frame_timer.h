// Calls a function once a frame of the screen, as the strip's own pacer paints, on the thread that
// made it, through a message-only window of its own, so that it runs in any message loop of that
// thread, a menu's or a box's included. Each frame's message is posted by a timer exact to about
// a millisecond (WakeUpTimer) for the next frame's time: SetTimer would round every interval up
// to Windows' timer tick, two ticks (31 ms) for a frame of 16.7 ms. Paused, it costs nothing.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>

#include "dashboard/win32/frame_pacer.h"
#include "dashboard/win32/wake_up_timer.h"

namespace tachlyn {

class FrameTimer {
 public:
  // Paused at first.
  explicit FrameTimer(std::function<void()> tick,
                      std::chrono::nanoseconds frame = win32::FramePacer::ScreenFrame());
  ~FrameTimer();
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  // From any thread: the first call comes at once, then one every frame.
  void Resume();
  // On the thread that made it (from the function called, too): no call comes until resumed.
  void Pause() { running_ = false; }

  static constexpr const wchar_t* kClassName = L"TachlynFrameTimer";

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr UINT kTickMessage = WM_APP + 1;

  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam);

  std::function<void()> tick_;
  std::chrono::nanoseconds frame_;
  Clock::time_point next_;
  std::atomic<bool> running_ = false;
  HWND window_ = nullptr;
  win32::WakeUpTimer wake_;  // first to go: it posts to the window
};

}  // namespace tachlyn
