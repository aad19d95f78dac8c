// Handing the keyboard back to the simulator after a click on the dashboard: its window raised
// and activated, the cursor above the strip. The desktop's arrangement does it; parts of the
// dashboard whose menu items hand the keyboard back are given it as this.
#pragma once

namespace tachlyn {

class SimulatorFocus {
 public:
  virtual ~SimulatorFocus() = default;

  virtual void BringLfsToFront() = 0;
};

}  // namespace tachlyn
