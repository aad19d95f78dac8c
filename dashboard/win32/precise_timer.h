// A waitable timer exact to about a millisecond, for waiting on with the thread's messages or on
// a thread of its own. SetTimer and a wait's own time-out cannot be: Windows makes a timer's
// time-out at least 10 ms long and rounds both up to its timer tick, 15.6 ms unless a program
// asks for a finer one. So the timer is of high resolution (Windows 10 version 1803 and later);
// where Windows has none, a plain waitable timer with the system's timer resolution raised to
// 1 ms for as long as this object lives.
#pragma once

#include <windows.h>

#include <chrono>
#include <memory>

namespace tachlyn::win32 {

class PreciseTimer {
 public:
  // Whether a wait on the timer resets it (Reset::OnWait), or only setting it again does
  // (Reset::WhenSet): a signal left from a time passed unwaited for is then never taken for
  // the next.
  enum class Reset { OnWait, WhenSet };

  explicit PreciseTimer(Reset reset);
  ~PreciseTimer();
  PreciseTimer(const PreciseTimer&) = delete;
  PreciseTimer& operator=(const PreciseTimer&) = delete;

  // Signals Handle() once, after `delay`, in place of any signal still to come; a signal given
  // and not yet waited for is taken back. Answers false without a timer (Windows had no handle
  // left): the caller is then to act at once, early rather than never.
  bool SignalAfter(std::chrono::nanoseconds delay);
  // Signals Handle() every `period` (in whole milliseconds, at least one) from now on, until
  // Stop. Answers false without a timer.
  bool SignalEvery(std::chrono::milliseconds period);
  void Stop();
  // Null without a timer.
  [[nodiscard]] HANDLE Handle() const { return timer_.get(); }

 private:
  struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
  };

  bool high_resolution_ = true;
  std::unique_ptr<void, HandleCloser> timer_;
};

}  // namespace tachlyn::win32
