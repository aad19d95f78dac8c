/*
 * Hands the timer's signals to one waiting thread, which posts the stored message; a stop event
 * ends that thread.
 */
#include "dashboard/win32/wake_up_timer.h"

#include <array>

namespace tachlyn::win32 {

WakeUpTimer::WakeUpTimer() : stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  if (timer_.Handle() != nullptr && stop_) waiter_ = std::thread([this] { Run(); });
}

WakeUpTimer::~WakeUpTimer() {
  SetEvent(stop_.get());
  if (waiter_.joinable()) waiter_.join();
}

void WakeUpTimer::PostAfter(HWND window, UINT message, std::chrono::milliseconds delay) {
  // Stored before the timer is set, since Run reads both when it fires.
  window_ = window;
  message_ = message;
  // Without the waiting thread the message goes at once: early, never lost.
  if (!waiter_.joinable() || !timer_.SignalAfter(delay)) PostMessageW(window, message, 0, 0);
}

void WakeUpTimer::Run() {
  // The lowest signalled index wins, so a set stop event ends the loop even when the timer has
  // fired too.
  const std::array<HANDLE, 2> waited{stop_.get(), timer_.Handle()};
  while (WaitForMultipleObjects(waited.size(), waited.data(), FALSE, INFINITE) ==
         WAIT_OBJECT_0 + 1) {
    PostMessageW(window_, message_, 0, 0);
  }
}

}  // namespace tachlyn::win32
