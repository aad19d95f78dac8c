// Posts a message to a window once a given time has passed, to within about a millisecond: a
// thread of its own waits on a PreciseTimer and posts the message. For where the thread's
// messages are dispatched by a loop that is not the program's own (a menu's, a box's).
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "dashboard/win32/precise_timer.h"

namespace tachlyn::win32 {

class WakeUpTimer {
 public:
  WakeUpTimer();
  ~WakeUpTimer();
  WakeUpTimer(const WakeUpTimer&) = delete;
  WakeUpTimer& operator=(const WakeUpTimer&) = delete;

  // Posts `message` to `window` after `delay`, in place of any post still to come.
  void PostAfter(HWND window, UINT message, std::chrono::milliseconds delay);

 private:
  struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
  };

  void Run();

  PreciseTimer timer_{PreciseTimer::Reset::OnWait};
  std::unique_ptr<void, HandleCloser> stop_;
  std::atomic<HWND> window_ = nullptr;
  std::atomic<UINT> message_ = 0;
  std::thread waiter_;
};

}  // namespace tachlyn::win32
