// The gauge readout: turns each accepted gauge record into the car and track line, the pedal
// bars, the speed or Mach display, engine speed, gear, the lamps and the colour of the digits.
#pragma once

#include <array>

#include "core/context.h"
#include "core/status.h"
#include "dashboard/last_text.h"
#include "dashboard/number_caption.h"
#include "link/outgauge_record.h"

namespace tachlyn {

class Readout {
 public:
  static constexpr float kMachThreshold = 272.0F;  // metres per second
  static constexpr double kSpeedOfSound = 343.0;
  static constexpr double kKmhPerMs = 3.6;
  static constexpr double kMphPerMs = 2.2369362920544025;  // 1 / 0.44704
  static constexpr double kPitLimitSpeed = 79.0;           // in the displayed unit

  explicit Readout(Context& context) : context_(context) {}

  // Whether the steps can show the record: every pedal's percentage fits a bar position, and
  // the speed is a number to compare with the Mach threshold.
  [[nodiscard]] static Status Check(const OutGaugeRecord& record);

  void CarAndTrackLine(const OutGaugeRecord& record);
  void Pedals(const OutGaugeRecord& record);
  void SpeedDisplay(const OutGaugeRecord& record);
  void EngineSpeedAndGear(const OutGaugeRecord& record);
  // Shows the headlight lamp; on a rising edge of the lights bit, with the light switch on, it
  // arms the headlight relay.
  void HeadlightLamp(const OutGaugeRecord& record);
  void IndicatorLamps(const OutGaugeRecord& record);
  void ClearRedDigits();
  void PitLimiterAndRedLine(const OutGaugeRecord& record);
  void DigitColours();
  // The three large readouts in the colour of the unlit digits behind them, until the next
  // DigitColours.
  void DimDigits();
  void SecondDisplay(const OutGaugeRecord& record);

 private:
  [[nodiscard]] char Separator() const;
  void ColourDigits(Colour colour);

  Context& context_;
  double speed_factor_ = kKmhPerMs;  // of the current record
  // The room of the large digits is the unlit digits behind them; the pedal percentages have
  // room up to the fuel bar's end.
  std::array<NumberCaption, 3> pedal_captions_{NumberCaption(Label::lblGas, 3),
                                               NumberCaption(Label::lblBremse, 3),
                                               NumberCaption(Label::lblKupplung, 3)};
  NumberCaption speed_caption_{Label::lblSpeedFG, 3};
  NumberCaption mach_speed_caption_{Label::lblMachSpeed, 6};
  NumberCaption mach_caption_{Label::lblMachText, 4};
  NumberCaption engine_speed_caption_{Label::lblDrehZahlFG, 4};
  NumberCaption gear_caption_{Label::lblGear, 1};
  // The text lblDisplay2 shows, as the record has it.
  LastText<OutGaugeRecord::kDisplayTextSize> display2_;
};

}  // namespace tachlyn
