#include "dashboard/shift_lights.h"

#include "dashboard/car_table.h"

namespace tachlyn {
namespace {

constexpr std::array<Picture, 5> kLadder = {Picture::imgS1, Picture::imgS2, Picture::imgS3,
                                            Picture::imgS4, Picture::imgS5};

}  // namespace

float* ShiftLights::ShiftPointOf(const OutGaugeRecord& record) {
  const std::size_t gear = record.Gear();
  return gear < GearShiftRpm.size() ? &GearShiftRpm[gear] : nullptr;
}

void ShiftLights::IdentifyCar(const OutGaugeRecord& record) {
  const std::string_view car = record.CarName();
  int& index = context_.state.CarIndex;
  if (car == CarRowAt(index).Name) return;
  // A mod car of today's protocol has no row: it takes the last row's default shift points and
  // keeps the points it learns while the records name the same mod.
  const bool mod = record.today && record.today->mod;
  if (mod && index == kUnknownCar && record.today->skin_id == mod_car_) return;
  mod_car_ = mod ? record.today->skin_id : decltype(mod_car_){};
  // Any other unknown code never equals the last row's name: the clearing runs again with every
  // record of that car.
  index = CarIndexOf(car);
  GearShiftRpm.fill(0);
}

void ShiftLights::PrepareShiftPoint(const OutGaugeRecord& record) {
  float* shift_point = ShiftPointOf(record);
  if (shift_point != nullptr && *shift_point == 0) {
    *shift_point = CarRowAt(context_.state.CarIndex).ShiftRpm;
  }
}

void ShiftLights::UpdateShiftLamp(const OutGaugeRecord& record) {
  View& view = context_.view();
  if (!record.Has(sim::flags::kShiftLight)) {
    view.SetVisible(Picture::imgS6, false);
    return;
  }
  if (float* shift_point = ShiftPointOf(record)) {
    // Above the car's default the learnt point only falls, to the lowest engine speed seen with
    // the light on; at or below it, it follows every such record. Written as "not greater" so
    // that a point spoilt by a non-number is replaced by the next one.
    const float rpm = record.Rpm();
    if (!(*shift_point > CarRowAt(context_.state.CarIndex).ShiftRpm) || *shift_point > rpm) {
      *shift_point = rpm;
    }
  }
  context_.state.RedDigits = true;
  view.SetVisible(Picture::imgS6, true);
}

void ShiftLights::UpdateShiftLadder(const OutGaugeRecord& record) {
  const float* shift_point = ShiftPointOf(record);
  const int profile = context_.state.settings.RpmLedBehavior;
  if (shift_point == nullptr || profile < 1 || profile > static_cast<int>(LedFactors.size())) {
    return;
  }
  const auto& factors = LedFactors[static_cast<std::size_t>(profile - 1)];
  const auto rpm = static_cast<double>(record.Rpm());
  View& view = context_.view();
  for (std::size_t light = 0; light < kLadder.size(); ++light) {
    view.SetVisible(kLadder[light], static_cast<double>(*shift_point) * factors[light] < rpm);
  }
}

void ShiftLights::ChooseProfile(MenuItem item, int profile) {
  context_.ticks.Tick(item);
  context_.state.settings.RpmLedBehavior = static_cast<std::uint8_t>(profile);
  simulator_focus_.BringLfsToFront();
}

void ShiftLights::logarithmically1Click() { ChooseProfile(MenuItem::logarithmically1, 1); }
void ShiftLights::linear1Click() { ChooseProfile(MenuItem::linear1, 2); }
void ShiftLights::linear21Click() { ChooseProfile(MenuItem::linear21, 3); }

}  // namespace tachlyn
