// The fuel state: level, laps of fuel left and the average use per lap, the colour of the fuel
// bar, and the fuel warning.
#pragma once

#include "app/context.h"
#include "link/outgauge_record.h"

namespace tachlyn {

class FuelDisplay {
 public:
  explicit FuelDisplay(Context& context) : context_(context) {}

  // Start-up duties: the fuel and laps symbols, and the colour ramp of the fuel bar.
  void StartUp();
  // The fuel step of an accepted record. Throws DatagramError when the laps figure in the
  // first display text is not a number.
  void Update(const OutGaugeRecord& record);

 private:
  Context& context_;
};

}  // namespace tachlyn
