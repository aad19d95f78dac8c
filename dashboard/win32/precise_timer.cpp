#include "dashboard/win32/precise_timer.h"

#include <timeapi.h>

#include <algorithm>

namespace tachlyn::win32 {
namespace {

// Not yet in MinGW's headers; Windows before 10 version 1803 refuses it.
constexpr DWORD kHighResolution = 0x00000002;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr DWORD kManualReset = 0x00000001;     // CREATE_WAITABLE_TIMER_MANUAL_RESET

// The unit of a waitable timer's due time.
using TimerTicks = std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>;

HANDLE CreateTimer(DWORD flags) {
  return CreateWaitableTimerExW(nullptr, nullptr, flags, TIMER_ALL_ACCESS);
}

}  // namespace

PreciseTimer::PreciseTimer(Reset reset) {
  const DWORD flags = reset == Reset::WhenSet ? kManualReset : 0;
  timer_.reset(CreateTimer(flags | kHighResolution));
  if (timer_) return;
  high_resolution_ = false;
  timer_.reset(CreateTimer(flags));
  timeBeginPeriod(1);
}

PreciseTimer::~PreciseTimer() {
  if (!high_resolution_) timeEndPeriod(1);
}

bool PreciseTimer::SignalAfter(std::chrono::nanoseconds delay) {
  if (!timer_) return false;
  LARGE_INTEGER due{};
  // Negative: relative to now. Zero would mean an absolute time long past, which signals too.
  due.QuadPart = -std::max<LONGLONG>(std::chrono::ceil<TimerTicks>(delay).count(), 1);
  return SetWaitableTimer(timer_.get(), &due, 0, nullptr, nullptr, FALSE) != FALSE;
}

bool PreciseTimer::SignalEvery(std::chrono::milliseconds period) {
  if (!timer_) return false;
  const auto milliseconds = static_cast<LONG>(std::max<long long>(period.count(), 1));
  LARGE_INTEGER due{};
  due.QuadPart =
      -std::chrono::duration_cast<TimerTicks>(std::chrono::milliseconds(milliseconds)).count();
  return SetWaitableTimer(timer_.get(), &due, milliseconds, nullptr, nullptr, FALSE) != FALSE;
}

void PreciseTimer::Stop() {
  if (timer_) CancelWaitableTimer(timer_.get());
}

}  // namespace tachlyn::win32
