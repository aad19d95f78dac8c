// Gauge data that has stopped: while the connection is open the simulator sends many records a
// second. When none has been shown for two ticks of tmGaugeWatch (2 to 3 s of silence), the three
// large readouts take the colour of the unlit digits behind them, so a strip frozen on its last
// values is seen to be stale; the next record gives them back their colour.
//
// A record costs the watch one flag. The timer is not restarted by records: it ticks once a
// second while records flow, stops once the readouts are dimmed or the connection has closed,
// and is started again by the next record. A program that is not connected, or whose simulator
// has gone, is not woken by it.
#pragma once

#include "core/context.h"
#include "dashboard/readout.h"

namespace tachlyn {

class GaugeWatch {
 public:
  static constexpr int kInterval = 1000;  // of tmGaugeWatch
  static constexpr int kQuietTicks = 2;   // ticks without a record before the readouts dim

  GaugeWatch(Context& context, Readout& readout) : context_(context), readout_(readout) {}

  // The connection is open: the watch starts.
  void Start();
  // An accepted record, before its display steps.
  void RecordShown() {
    record_since_tick_ = true;
    if (dimmed_) Undim();
  }
  void tmGaugeWatchTimer();

 private:
  void Undim();

  Context& context_;
  Readout& readout_;
  bool record_since_tick_ = false;
  int quiet_ticks_ = 0;
  bool dimmed_ = false;
};

}  // namespace tachlyn
