// The car table and the shift lights: imgS6 follows the simulator's own shift light, and the
// ladder imgS1 to imgS5 lights up as the engine speed nears the shift point of the gear, which
// is learnt per car and gear from the engine speeds at which the simulator's light is on.
#pragma once

#include <array>

#include "core/context.h"
#include "core/simulator_focus.h"
#include "link/outgauge_record.h"

namespace tachlyn {

// One row per ladder profile (RpmLedBehavior 1 to 3), one column per light imgS1 to imgS5: a
// light is on when the engine speed exceeds its factor times the gear's shift point.
inline constexpr std::array<std::array<double, 5>, 3> LedFactors = {{
    {0.5, 0.7, 0.85, 0.9, 0.95},  // logarithmically1
    {0.5, 0.6, 0.7, 0.8, 0.9},    // linear1
    {0.2, 0.4, 0.6, 0.8, 0.95},   // linear21
}};

class ShiftLights {
 public:
  ShiftLights(Context& context, SimulatorFocus& simulator_focus)
      : context_(context), simulator_focus_(simulator_focus) {}

  // Finds the car of the record in the car table; a change of car forgets the learnt points.
  void IdentifyCar(const OutGaugeRecord& record);
  // Gives a gear without a shift point the car's default.
  void PrepareShiftPoint(const OutGaugeRecord& record);
  // imgS6 and the red digits follow the simulator's shift light, which also teaches the gear's
  // shift point.
  void UpdateShiftLamp(const OutGaugeRecord& record);
  void UpdateShiftLadder(const OutGaugeRecord& record);

  // The ladder profiles of the menu; each hands the keyboard back to the simulator.
  void logarithmically1Click();
  void linear1Click();
  void linear21Click();

  // Learnt shift points indexed by the record's gear value (0 reverse, 1 neutral, 2 to 8 the
  // gears 1 to 7); 0 means none yet.
  std::array<float, 9> GearShiftRpm{};

 private:
  // The shift point of the record's gear, or none for a gear value past the table.
  float* ShiftPointOf(const OutGaugeRecord& record);
  void ChooseProfile(MenuItem item, int profile);

  Context& context_;
  SimulatorFocus& simulator_focus_;
  // The SkinID of the mod car in use, or zeros.
  decltype(TodaysCar::skin_id) mod_car_{};
};

}  // namespace tachlyn
