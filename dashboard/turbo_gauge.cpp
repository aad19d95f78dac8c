#include "dashboard/turbo_gauge.h"

#include "dashboard/car_table.h"
#include "dashboard/gauge_progress.h"

namespace tachlyn {
namespace {

// The boost as a share of the car's full scale, in percent.
double BoostPercent(const OutGaugeRecord& record, float max_boost) {
  return 100 * static_cast<double>(record.Turbo()) / static_cast<double>(max_boost);
}

}  // namespace

Status TurboGauge::Check(const OutGaugeRecord& record) const {
  // The car of the record, as the shift lights will identify it: the car shown so far unless
  // the record names another, so that the table is searched only when the car changes.
  const std::string_view car = record.CarName();
  const int shown = context_.state.CarIndex;
  const float max_boost = MaxBoostOf(record, car == CarRowAt(shown).Name ? shown : CarIndexOf(car));
  if (max_boost != 0 && !FitsProgress(BoostPercent(record, max_boost))) {
    return Status::Failed("turbo pressure out of range");
  }
  return Status::Ok();
}

void TurboGauge::Update(const OutGaugeRecord& record) {
  View& view = context_.view();
  const float max_boost = MaxBoostOf(record, context_.state.CarIndex);
  // The bar and its text are switched together; the bar's visibility decides.
  if (max_boost == 0) {
    if (view.IsVisible(Gauge::gTurbo)) {
      view.SetVisible(Gauge::gTurbo, false);
      view.SetVisible(Label::lblTurboDruck, false);
    }
    return;
  }
  if (!view.IsVisible(Gauge::gTurbo)) {
    view.SetVisible(Gauge::gTurbo, true);
    view.SetVisible(Label::lblTurboDruck, true);
  }

  const auto bar = static_cast<double>(record.Turbo());
  const char separator = context_.ports.environment.DecimalSeparator();
  if (record.Has(sim::flags::kBar)) {
    pressure_caption_.Show(view, bar, {3, 2, "", " bar"}, separator);
  } else {
    pressure_caption_.Show(view, bar * kPsiPerBar, {3, 2, "", " PSI"}, separator);
  }
  view.SetProgress(Gauge::gTurbo, TruncatedProgress(BoostPercent(record, max_boost)));
}

}  // namespace tachlyn
