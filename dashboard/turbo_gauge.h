// The boost bar and its pressure text, shown for turbocharged cars only.
#pragma once

#include "core/context.h"
#include "core/status.h"
#include "dashboard/number_caption.h"
#include "link/outgauge_record.h"

namespace tachlyn {

class TurboGauge {
 public:
  static constexpr double kPsiPerBar = 14.5;

  explicit TurboGauge(Context& context) : context_(context) {}

  // Whether the step can show the record: for a turbocharged car, the boost fits a bar position.
  [[nodiscard]] Status Check(const OutGaugeRecord& record) const;
  // The turbo step of a record that Check accepted, after the car was identified.
  void Update(const OutGaugeRecord& record);

 private:
  Context& context_;
  NumberCaption pressure_caption_{Label::lblTurboDruck, 6};  // -14.50 PSI of vacuum
};

}  // namespace tachlyn
