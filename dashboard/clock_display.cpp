#include "dashboard/clock_display.h"

#include <algorithm>

namespace tachlyn {
namespace {

void AppendTwoDigits(FixedText<5>& text, int value) {
  text.Append(static_cast<char>('0' + value / 10 % 10));
  text.Append(static_cast<char>('0' + value % 10));
}

void ToggleVisible(View& view, Label label) { view.SetVisible(label, !view.IsVisible(label)); }

}  // namespace

FixedText<5> HoursMinutes(int hours, int minutes) {
  FixedText<5> text;
  AppendTwoDigits(text, hours);
  text.Append(':');
  AppendTwoDigits(text, minutes);
  return text;
}

FixedText<5> ElapsedText(const LocalTime& start, const LocalTime& now) {
  // The exact times are subtracted and only then are the seconds dropped, so that the minute
  // turns exactly one minute after the start.
  const std::int64_t milliseconds =
      std::max<std::int64_t>(MillisecondsSinceEpoch(now) - MillisecondsSinceEpoch(start), 0);
  const std::int64_t minutes = milliseconds / 60000;
  return HoursMinutes(static_cast<int>(minutes / 60 % 24), static_cast<int>(minutes % 60));
}

LocalTime ClockDisplay::ShowTimeOfDay() {
  const LocalTime now = context_.ports.clock.Now();
  context_.view().SetCaption(Label::lblUhrzeit, HoursMinutes(now.hour, now.minute));
  return now;
}

void ClockDisplay::StartUp() {
  ShowTimeOfDay();
  context_.view().SetTimerInterval(Timer::tmUhrzeit, kInterval);
}

void ClockDisplay::tmUhrzeitTimer() {
  const LocalTime now = ShowTimeOfDay();
  View& view = context_.view();
  view.SetCaption(Label::lblUhrzeitCounter, ElapsedText(context_.state.ConnectionStartTime, now));
  // The fuel step hides both labels when a warning ends, so they always blink in step.
  if (context_.state.FuelWarning) {
    ToggleVisible(view, Label::lblFuelWarning1);
    ToggleVisible(view, Label::lblFuelWarning2);
  }
}

}  // namespace tachlyn
