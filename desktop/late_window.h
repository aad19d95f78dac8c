// Waiting for the window of a simulator that was just started: a simulator loading its data, or
// a Windows one under Wine starting a new prefix, shows its window long after the start-up has
// arranged the strip. Its window is looked for twice a second (tmFenster), for a minute at most,
// without holding up the strip, and arranged and given the keyboard as soon as it is there.
#pragma once

#include <cstdint>

#include "core/context.h"
#include "desktop/arrangement.h"

namespace tachlyn {

class LateWindowWatch {
 public:
  static constexpr int kInterval = 500;
  static constexpr std::int64_t kLongestWait = 60'000;

  LateWindowWatch(Context& context, Arrangement& arrangement)
      : context_(context), arrangement_(arrangement) {}

  // The simulator has just been started: from now on its window is waited for, unless it is
  // already there.
  void SimulatorStarted();
  // Arranges the windows once the simulator's has come, and stops waiting then or after a minute.
  void tmFensterTimer();
  // Nothing is arranged any more (the shutdown has begun).
  void Stop();

 private:
  Context& context_;
  Arrangement& arrangement_;
  std::int64_t deadline_ = 0;  // milliseconds of the clock after which the wait ends
};

}  // namespace tachlyn
