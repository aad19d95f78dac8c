// Posts a message to a window once a given time has passed, to within about a millisecond.
// SetTimer cannot: Windows makes its time-outs at least 10 ms long and rounds them up to its
// timer tick, 15.6 ms unless a program asks for a finer one. Here a thread of its own waits on a
// waitable timer of high resolution (Windows 10 version 1803 and later); where Windows has none,
// on a plain waitable timer with the system's timer resolution raised to 1 ms for as long as this
// object lives.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace tachlyn::win32 {

class WakeUpTimer {
 public:
  WakeUpTimer();
  ~WakeUpTimer();
  WakeUpTimer(const WakeUpTimer&) = delete;
  WakeUpTimer& operator=(const WakeUpTimer&) = delete;

  // Posts `message` to `window` after `delay`, in place of any post still to come.
  void PostAfter(HWND window, UINT message, std::chrono::milliseconds delay);
  // Whether the timer has a high resolution of its own (else the system's was raised).
  [[nodiscard]] bool HighResolution() const { return high_resolution_; }

 private:
  struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
  };
  using UniqueHandle = std::unique_ptr<void, HandleCloser>;

  void Run();

  bool high_resolution_ = true;
  UniqueHandle timer_;
  UniqueHandle stop_;
  std::atomic<HWND> window_ = nullptr;
  std::atomic<UINT> message_ = 0;
  std::thread waiter_;
};

}  // namespace tachlyn::win32
