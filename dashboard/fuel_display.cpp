#include "dashboard/fuel_display.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "dashboard/blend_colour.h"
#include "dashboard/clock_display.h"
#include "dashboard/gauge_progress.h"

namespace tachlyn {
namespace {

std::string_view WithoutBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The laps figure of the first display text, blanks around it allowed.
std::string_view LapsText(std::string_view display1) {
  return WithoutBlanks(display1.substr(std::min(FuelDisplay::kLapsStart, display1.size()),
                                       FuelDisplay::kLapsLength));
}

// The laps of fuel left, written with a point whatever the user's locale, signed with a plus or
// a minus.
Result<double> ParseLaps(std::string_view text) {
  const bool plus = text.starts_with('+');
  if (plus) text.remove_prefix(1);
  double laps = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), laps);
  // "inf" and "nan" are words, not laps; a number takes one sign only.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(laps) ||
      (plus && text.starts_with('-'))) {
    return Status::Failed("laps figure is not a number");
  }
  return laps;
}

bool HasLaps(const OutGaugeRecord& record) {
  return record.Display1().find('L') != std::string_view::npos;
}

double FuelPercent(const OutGaugeRecord& record) {
  return static_cast<double>(record.Fuel()) * 100;
}

}  // namespace

Status FuelDisplay::Check(const OutGaugeRecord& record) {
  if (HasLaps(record)) {
    const std::string_view text = LapsText(record.Display1());
    if (!laps_text_.Matches(text)) {
      const Result<double> laps = ParseLaps(text);
      if (!laps.ok()) return laps.status();
      laps_ = *laps;
      laps_text_.Remember(text);
    }
  }
  if (!FitsProgress(FuelPercent(record))) return Status::Failed("fuel level out of range");
  return Status::Ok();
}

char FuelDisplay::Separator() const { return context_.ports.environment.DecimalSeparator(); }

void FuelDisplay::StartUp() {
  View& view = context_.view();
  view.SetPicture(Picture::imgFuel, ImageList::ImageList1, 0);
  view.SetPicture(Picture::imgLaps, ImageList::ImageList1, 1);
  for (std::size_t i = 0; i < FuelColourRamp.size(); ++i) {
    FuelColourRamp[i] =
        BlendColour(colours::kRed, colours::kYellow, static_cast<double>(i) / kRampSteps);
  }
}

void FuelDisplay::Update(const OutGaugeRecord& record) {
  if (HasLaps(record)) {
    ShowLaps(record);
  } else {
    ShowLevelOnly(record);
  }
  context_.view().SetProgress(Gauge::gFuel, TruncatedProgress(FuelPercent(record)));
}

void FuelDisplay::ShowLaps(const OutGaugeRecord& record) {
  View& view = context_.view();
  view.SetVisible(Label::lblRunden, true);
  view.SetVisible(Label::lblDurchschnitt, true);
  const double laps = laps_;  // read by Check

  if (laps > kRampTop) {
    view.SetBackColor(Gauge::gFuel, colours::kWindow);
    EndWarning();
  } else if (laps >= kWarningBelow) {
    // Truncated: 1.99 laps take the colour of 1.9.
    const auto tenths = static_cast<int>(laps * 10);
    view.SetBackColor(Gauge::gFuel,
                      FuelColourRamp[static_cast<std::size_t>(tenths - kRampFirstTenth)]);
    EndWarning();
  } else {
    StartWarning();
  }

  const double percent = FuelPercent(record);
  fuel_caption_.Show(view, percent, {3, 1, "", "%"}, Separator());
  laps_caption_.Show(view, laps, {3, 1}, Separator());
  if (laps >= 1) average_caption_.Show(view, percent / laps, {2, 1, "", "%"}, Separator());
}

void FuelDisplay::ShowLevelOnly(const OutGaugeRecord& record) {
  View& view = context_.view();
  view.SetBackColor(Gauge::gFuel, colours::kWindow);
  view.SetVisible(Label::lblRunden, false);
  view.SetVisible(Label::lblDurchschnitt, false);
  if (record.Display2().empty()) {
    fuel_caption_.ShowText(view, "");
  } else {
    fuel_caption_.Show(view, FuelPercent(record), {3, 2, "", "%"}, Separator());
  }
  EndWarning();
}

// The labels are left to the clock timer, which blinks them while the warning is on.
void FuelDisplay::StartWarning() {
  View& view = context_.view();
  view.SetTimerInterval(Timer::tmUhrzeit, ClockDisplay::kBlinkInterval);
  context_.state.FuelWarning = true;
  view.SetBackColor(Gauge::gFuel, colours::kRed);
}

// Runs for every record without the warning, so it must be harmless when the warning is off.
void FuelDisplay::EndWarning() {
  View& view = context_.view();
  view.SetVisible(Label::lblFuelWarning1, false);
  view.SetVisible(Label::lblFuelWarning2, false);
  if (view.TimerInterval(Timer::tmUhrzeit) != ClockDisplay::kInterval) {
    view.SetTimerInterval(Timer::tmUhrzeit, ClockDisplay::kInterval);
  }
  context_.state.FuelWarning = false;
}

}  // namespace tachlyn
