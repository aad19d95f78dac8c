// The cars the dashboard knows: the simulator's car code, the engine speed at which to shift
// while no shift point has been learnt, and the full scale of the turbo gauge.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "link/outgauge_record.h"

namespace tachlyn {

struct CarRow {
  std::string_view Name;  // the car code as the gauge record carries it
  float ShiftRpm;         // default shift point, revolutions per minute
  float MaxBoost;         // full-scale turbo pressure in bar; 0: no turbo
};

// FBM, the Formula BMW of today's simulator, revs to 9500 without a turbo: shifted just short
// of the limiter, as the other single-seaters are.
inline constexpr std::array<CarRow, 21> CarTable = {{
    {"UF1", 5589, 0},     {"XFG", 7033, 0},     {"XRG", 6017, 0},     {"LX4", 8212, 0},
    {"RB4", 6021, 0.73F}, {"FXO", 6365, 0.73F}, {"XRT", 6054, 0.83F}, {"LX6", 8429, 0},
    {"RAC", 5879, 0.48F}, {"FZ5", 7588, 0},     {"UFR", 8246, 0},     {"XFR", 7203, 0},
    {"MRT", 7894, 0.16F}, {"FOX", 7047, 0},     {"FO8", 9063, 0},     {"BF1", 19076, 0},
    {"FXR", 6278, 1.76F}, {"XRR", 6278, 1.76F}, {"FZR", 8106, 0},     {"FBM", 9200, 0},
    {"XXX", 9999, 0},
}};

// The last row stands for every car whose code is not in the table (and for a mod car); it is
// also the car in use before the first record.
inline constexpr int kUnknownCar = static_cast<int>(CarTable.size()) - 1;
// SharedState::CarIndex starts at this row.
static_assert(kUnknownCar == 20);

// The full scale of the turbo bar for a car that today's simulator shows a turbo gauge for but
// the table gives none: 2 bar, above every built-in car's boost.
inline constexpr float kUnknownMaxBoost = 2.0F;

constexpr const CarRow& CarRowAt(int index) { return CarTable[static_cast<std::size_t>(index)]; }

// The row of a car code: the code's own, else the last. Since an unknown code never equals the
// last row's name, it is looked up again with every record of that car.
constexpr int CarIndexOf(std::string_view car) {
  int index = 0;
  while (CarRowAt(index).Name != car && index < kUnknownCar)
    ++index;
  return index;
}

// The full scale of the turbo bar for the car of a record in row `index`: the table's; today's
// simulator says itself whether the car shows a turbo gauge (a mod car has no row but may have
// one), and a car it gives one that the table has no scale for gets kUnknownMaxBoost.
constexpr float MaxBoostOf(const OutGaugeRecord& record, int index) {
  const float table = CarRowAt(index).MaxBoost;
  if (!record.today) return table;
  if (!record.today->turbo_gauge) return 0;
  return table != 0 ? table : kUnknownMaxBoost;
}

}  // namespace tachlyn
