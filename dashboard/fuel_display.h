// The fuel state: level, laps of fuel left and the average use per lap, the colour of the fuel
// bar, and the fuel warning.
#pragma once

#include <array>

#include "core/context.h"
#include "core/status.h"
#include "dashboard/last_text.h"
#include "dashboard/number_caption.h"
#include "link/outgauge_record.h"

namespace tachlyn {

class FuelDisplay {
 public:
  // The bar turns from yellow at 2.5 laps left to red at 1.5; below that the warning is on.
  static constexpr double kRampTop = 2.5;
  static constexpr double kWarningBelow = 1.5;
  // The laps figure in the first display text: 5 characters from the 11th.
  static constexpr std::size_t kLapsStart = 10;
  static constexpr std::size_t kLapsLength = 5;

  explicit FuelDisplay(Context& context) : context_(context) {}

  // Start-up duties: the fuel and laps symbols, and the colour ramp of the fuel bar.
  void StartUp();
  // Whether the step can show the record: a laps figure in the first display text is a number
  // (it is read here, for Update), and the fuel level fits a bar position.
  [[nodiscard]] Status Check(const OutGaugeRecord& record);
  // The fuel step of a record that Check accepted.
  void Update(const OutGaugeRecord& record);

  // Colours of the fuel bar from red at 1.5 laps left to yellow at 2.5, one per tenth of a lap:
  // entry i is for the laps times ten, truncated, less 15.
  static constexpr int kRampFirstTenth = 15;
  static constexpr int kRampSteps = 10;
  std::array<Colour, kRampSteps + 1> FuelColourRamp{};

 private:
  void ShowLaps(const OutGaugeRecord& record);
  void ShowLevelOnly(const OutGaugeRecord& record);
  void StartWarning();
  void EndWarning();
  [[nodiscard]] char Separator() const;

  Context& context_;
  LastText<kLapsLength> laps_text_;
  double laps_ = 0;  // the laps of fuel left, read from laps_text_
  // Room up to the laps symbol, the average sign and the clutch percentage.
  NumberCaption fuel_caption_{Label::lblFuel, 6};             // 100.00
  NumberCaption laps_caption_{Label::lblRunden, 5};           // 999.9
  NumberCaption average_caption_{Label::lblDurchschnitt, 5};  // 100.0
};

}  // namespace tachlyn
