#include "dashboard/clock_display.h"

namespace tachlyn {

void ClockDisplay::StartUp() {}
void ClockDisplay::tmUhrzeitTimer() {}

}  // namespace tachlyn
