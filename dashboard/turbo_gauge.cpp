#include "dashboard/turbo_gauge.h"

namespace tachlyn {

void TurboGauge::Update(const OutGaugeRecord& /*record*/) {}

}  // namespace tachlyn
