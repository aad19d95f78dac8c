// The car table and the shift lights: imgS6 follows the simulator's own shift light, and the
// ladder imgS1 to imgS5 lights up as the engine speed nears the shift point of the gear, which
// is learnt per car and gear from the engine speeds at which the simulator's light is on.
#pragma once

#include "app/context.h"
#include "desktop/arrangement.h"
#include "link/outgauge_record.h"

namespace tachlyn {

class ShiftLights {
 public:
  ShiftLights(Context& context, Arrangement& arrangement)
      : context_(context), arrangement_(arrangement) {}

  void IdentifyCar(const OutGaugeRecord& record);
  void PrepareShiftPoint(const OutGaugeRecord& record);
  void UpdateShiftLamp(const OutGaugeRecord& record);
  void UpdateShiftLadder(const OutGaugeRecord& record);

  void logarithmically1Click();
  void linear1Click();
  void linear21Click();

 private:
  Context& context_;
  Arrangement& arrangement_;
};

}  // namespace tachlyn
