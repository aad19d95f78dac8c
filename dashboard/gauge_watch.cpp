#include "dashboard/gauge_watch.h"

#include <utility>

namespace tachlyn {

void GaugeWatch::Start() {
  quiet_ticks_ = 0;
  View& view = context_.view();
  view.SetTimerInterval(Timer::tmGaugeWatch, kInterval);
  view.SetTimerEnabled(Timer::tmGaugeWatch, true);
}

void GaugeWatch::tmGaugeWatchTimer() {
  View& view = context_.view();
  // The shutdown has closed the connection: nothing more is expected.
  if (!context_.ports.link.IsListenerActive()) {
    view.SetTimerEnabled(Timer::tmGaugeWatch, false);
    return;
  }
  if (std::exchange(record_since_tick_, false)) {
    quiet_ticks_ = 0;
    return;
  }
  if (++quiet_ticks_ < kQuietTicks) return;
  readout_.DimDigits();
  dimmed_ = true;
  view.SetTimerEnabled(Timer::tmGaugeWatch, false);
}

// The colours of the last record come back at once, even when this record's handling ends
// before its own digit colours are set.
void GaugeWatch::Undim() {
  dimmed_ = false;
  quiet_ticks_ = 0;
  readout_.DigitColours();
  context_.view().SetTimerEnabled(Timer::tmGaugeWatch, true);
}

}  // namespace tachlyn
