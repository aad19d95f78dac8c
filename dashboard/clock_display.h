// The time of day, the time since the connection was opened, and the blink of the fuel warning,
// all refreshed by tmUhrzeit.
#pragma once

#include "app/context.h"

namespace tachlyn {

class ClockDisplay {
 public:
  explicit ClockDisplay(Context& context) : context_(context) {}

  // Start-up duty: the clock label shows the time, the timer's interval is 20000 ms.
  void StartUp();
  void tmUhrzeitTimer();

 private:
  Context& context_;
};

}  // namespace tachlyn
