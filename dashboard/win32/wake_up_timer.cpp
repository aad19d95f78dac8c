#include "dashboard/win32/wake_up_timer.h"

#include <timeapi.h>

#include <array>

namespace tachlyn::win32 {
namespace {

// Not yet in MinGW's headers; Windows before 10 version 1803 refuses it.
constexpr DWORD kHighResolution = 0x00000002;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION

// The unit of a waitable timer's due time.
using TimerTicks = std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>;

HANDLE CreateTimer(DWORD flags) {
  return CreateWaitableTimerExW(nullptr, nullptr, flags, TIMER_ALL_ACCESS);
}

}  // namespace

WakeUpTimer::WakeUpTimer()
    : timer_(CreateTimer(kHighResolution)), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  if (!timer_) {
    high_resolution_ = false;
    timer_.reset(CreateTimer(0));
    timeBeginPeriod(1);
  }
  if (timer_ && stop_) waiter_ = std::thread([this] { Run(); });
}

WakeUpTimer::~WakeUpTimer() {
  SetEvent(stop_.get());
  if (waiter_.joinable()) waiter_.join();
  if (!high_resolution_) timeEndPeriod(1);
}

void WakeUpTimer::PostAfter(HWND window, UINT message, std::chrono::milliseconds delay) {
  window_ = window;
  message_ = message;
  LARGE_INTEGER due{};
  due.QuadPart = -std::chrono::duration_cast<TimerTicks>(delay).count();  // relative to now
  // Without a timer (Windows had no handle left) the message goes at once: early, never lost.
  if (!waiter_.joinable() ||
      SetWaitableTimer(timer_.get(), &due, 0, nullptr, nullptr, FALSE) == FALSE) {
    PostMessageW(window, message, 0, 0);
  }
}

void WakeUpTimer::Run() {
  const std::array<HANDLE, 2> waited{stop_.get(), timer_.get()};
  while (WaitForMultipleObjects(waited.size(), waited.data(), FALSE, INFINITE) ==
         WAIT_OBJECT_0 + 1) {
    PostMessageW(window_, message_, 0, 0);
  }
}

}  // namespace tachlyn::win32
