/*
 * A timer polls for the simulator's window until it is found and arranged or the deadline passes.
 */
#include "desktop/late_window.h"

namespace tachlyn {
namespace {

std::int64_t NowMilliseconds(Context& context) {
  return MillisecondsSinceEpoch(context.ports.clock.Now());
}

}  // namespace

void LateWindowWatch::SimulatorStarted() {
  if (context_.ports.desktop.FindSimulatorWindow()) return;
  // Started at 5,000 ms, the wait ends on the first tick from 65,000.
  deadline_ = NowMilliseconds(context_) + kLongestWait;
  View& view = context_.view();
  view.SetTimerInterval(Timer::tmFenster, kInterval);
  view.SetTimerEnabled(Timer::tmFenster, true);
}

void LateWindowWatch::tmFensterTimer() {
  // Looked for before the deadline test, so a window found on the last tick is still arranged.
  if (context_.ports.desktop.FindSimulatorWindow()) {
    Stop();
    arrangement_.Rearangedisplay1Click();
  } else if (NowMilliseconds(context_) >= deadline_) {
    Stop();
  }
}

void LateWindowWatch::Stop() { context_.view().SetTimerEnabled(Timer::tmFenster, false); }

}  // namespace tachlyn
