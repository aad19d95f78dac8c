// The fuel state: level, laps of fuel left and the average use per lap, the colour of the fuel
// bar, and the fuel warning.
#pragma once

#include <array>

#include "app/context.h"
#include "link/outgauge_record.h"

namespace tachlyn {

class FuelDisplay {
 public:
  // The bar turns from yellow at 2.5 laps left to red at 1.5; below that the warning is on.
  static constexpr double kRampTop = 2.5;
  static constexpr double kWarningBelow = 1.5;

  explicit FuelDisplay(Context& context) : context_(context) {}

  // Start-up duties: the fuel and laps symbols, and the colour ramp of the fuel bar.
  void StartUp();
  // The fuel step of an accepted record. Throws DatagramError when the laps figure in the
  // first display text is not a number.
  void Update(const OutGaugeRecord& record);

  // Colours of the fuel bar for 1.5 to 2.5 laps left, indexed by the laps times ten less 15.
  std::array<Colour, 11> FuelColourRamp{};

 private:
  void ShowLaps(const OutGaugeRecord& record);
  void ShowLevelOnly(const OutGaugeRecord& record);
  void StartWarning();
  void EndWarning();
  [[nodiscard]] char Separator() const;

  Context& context_;
};

}  // namespace tachlyn
