// The cars the dashboard knows: the simulator's car code, the engine speed at which to shift
// while no shift point has been learnt, and the full scale of the turbo gauge.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tachlyn {

struct CarRow {
  std::string_view Name;  // the car code as the gauge record carries it
  float ShiftRpm;         // default shift point, revolutions per minute
  float MaxBoost;         // full-scale turbo pressure in bar; 0: no turbo
};

inline constexpr std::array<CarRow, 20> CarTable = {{
    {"UF1", 5589, 0},     {"XFG", 7033, 0},     {"XRG", 6017, 0},     {"LX4", 8212, 0},
    {"RB4", 6021, 0.73F}, {"FXO", 6365, 0.73F}, {"XRT", 6054, 0.83F}, {"LX6", 8429, 0},
    {"RAC", 5879, 0.48F}, {"FZ5", 7588, 0},     {"UFR", 8246, 0},     {"XFR", 7203, 0},
    {"MRT", 7894, 0.16F}, {"FOX", 7047, 0},     {"FO8", 9063, 0},     {"BF1", 19076, 0},
    {"FXR", 6278, 1.76F}, {"XRR", 6278, 1.76F}, {"FZR", 8106, 0},     {"XXX", 9999, 0},
}};

// The last row stands for every car whose code is not in the table; it is also the car in use
// before the first record.
inline constexpr int kUnknownCar = static_cast<int>(CarTable.size()) - 1;

constexpr const CarRow& CarRowAt(int index) { return CarTable[static_cast<std::size_t>(index)]; }

// The row of a car code: the code's own, else the last. Since an unknown code never equals the
// last row's name, it is looked up again with every record of that car.
constexpr int CarIndexOf(std::string_view car) {
  int index = 0;
  while (CarRowAt(index).Name != car && index < kUnknownCar)
    ++index;
  return index;
}

}  // namespace tachlyn
