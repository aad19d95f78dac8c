// The time of day, the time since the connection was opened, and the blink of the fuel warning,
// all refreshed by tmUhrzeit.
#pragma once

#include <cstdint>

#include "core/context.h"
#include "core/fixed_text.h"

namespace tachlyn {

class ClockDisplay {
 public:
  static constexpr int kInterval = 20000;      // ms between refreshes
  static constexpr int kBlinkInterval = 1000;  // ms while the fuel warning blinks

  explicit ClockDisplay(Context& context) : context_(context) {}

  // Start-up duty: the clock label shows the time, the timer's interval is 20000 ms.
  void StartUp();
  void tmUhrzeitTimer();

 private:
  // The clock label shows the current time, which is returned.
  LocalTime ShowTimeOfDay();

  Context& context_;
};

// "hh:mm", two digits each.
FixedText<5> HoursMinutes(int hours, int minutes);
// The time since `start` as "hh:mm": whole hours modulo 24 and whole minutes of the exact
// difference, seconds dropped.
// A clock set back before `start` shows 00:00.
FixedText<5> ElapsedText(const LocalTime& start, const LocalTime& now);

}  // namespace tachlyn
