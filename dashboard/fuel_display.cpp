#include "dashboard/fuel_display.h"

namespace tachlyn {

void FuelDisplay::StartUp() {}
void FuelDisplay::Update(const OutGaugeRecord& /*record*/) {}

}  // namespace tachlyn
