#include "dashboard/shift_lights.h"

namespace tachlyn {

void ShiftLights::IdentifyCar(const OutGaugeRecord& /*record*/) {}
void ShiftLights::PrepareShiftPoint(const OutGaugeRecord& /*record*/) {}
void ShiftLights::UpdateShiftLamp(const OutGaugeRecord& /*record*/) {}
void ShiftLights::UpdateShiftLadder(const OutGaugeRecord& /*record*/) {}
void ShiftLights::logarithmically1Click() {}
void ShiftLights::linear1Click() {}
void ShiftLights::linear21Click() {}

}  // namespace tachlyn
