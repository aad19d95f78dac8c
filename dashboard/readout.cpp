/*
 * Writes the values of one record to the captions, bars and lamps of the view, in separate steps
 * that the caller runs in order. Check comes first, as the steps do not test the values again.
 * SpeedDisplay must precede PitLimiterAndRedLine, which uses the speed factor it stores. The
 * digits' colour is gathered in the shared RedDigits flag: ClearRedDigits resets it, later steps,
 * the shift lamp's among them, can only set it, and DigitColours applies it last.
 */
#include "dashboard/readout.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "core/bilingual.h"
#include "core/cp1252.h"
#include "dashboard/gauge_progress.h"

namespace tachlyn {
namespace {

// The blanks are part of the text, as the car name and the track text are joined to it directly.
constexpr Bilingual kConnector = {" on ", " auf "};

// Throttle, brake and clutch in percent.
std::array<double, 3> PedalPercents(const OutGaugeRecord& record) {
  // A throttle of 0.5 becomes 50. Check and Pedals both use this function, so the values tested
  // are the values shown.
  return {static_cast<double>(record.Throttle()) * 100, static_cast<double>(record.Brake()) * 100,
          static_cast<double>(record.Clutch()) * 100};
}

}  // namespace

Status Readout::Check(const OutGaugeRecord& record) {
  for (const double percent : PedalPercents(record)) {
    if (!FitsProgress(percent)) return Status::Failed("pedal value out of range");
  }
  // Any comparison with a non-number is false, so SpeedDisplay would take it for an ordinary speed
  // and try to show it.
  if (std::isnan(record.Speed())) return Status::Failed("speed is not a number");
  return Status::Ok();
}

char Readout::Separator() const { return context_.ports.environment.DecimalSeparator(); }

void Readout::CarAndTrackLine(const OutGaugeRecord& record) {
  FixedText<256> line;
  AppendCp1252(line, record.CarName());
  line.Append(kConnector.For(context_.language()));
  line.Append(context_.state.TrackText);
  context_.view().SetCaption(Label::lblStrecke, line);
}

void Readout::Pedals(const OutGaugeRecord& record) {
  const std::array<double, 3> percents = PedalPercents(record);
  // The order must match PedalPercents and pedal_captions_, since the loop joins the three by
  // position alone.
  constexpr std::array<Gauge, 3> kGauges = {Gauge::gGas, Gauge::gBremse, Gauge::gKupplung};
  View& view = context_.view();
  for (std::size_t i = 0; i < percents.size(); ++i) {
    pedal_captions_[i].Show(view, percents[i], {3, 0}, Separator());
    view.SetProgress(kGauges[i], TruncatedProgress(percents[i]));
  }
}

void Readout::SpeedDisplay(const OutGaugeRecord& record) {
  View& view = context_.view();
  const bool kmh = record.Has(sim::flags::kKmh);
  view.SetCaption(Label::lblKModerMeilen, kmh ? "km/h" : "m/h");
  speed_factor_ = kmh ? kKmhPerMs : kMphPerMs;

  const float speed = record.Speed();
  const double shown = static_cast<double>(speed) * speed_factor_;
  // The threshold is compared in metres per second, so the switch comes at the same speed in both
  // units. At 300 m/s the km/h value is 1080 and the Mach number about 0.87; exactly 272 still
  // uses the ordinary display.
  if (speed > kMachThreshold) {
    view.SetVisible(Label::lblSpeedFG, false);
    mach_speed_caption_.Show(view, shown, {6, 0}, Separator());
    mach_caption_.Show(view, static_cast<double>(speed) / kSpeedOfSound, {3, 1, "Mach "},
                       Separator());
    view.SetVisible(Picture::imgMach, true);
    view.SetVisible(Label::lblMachSpeed, true);
    view.SetVisible(Label::lblMachText, true);
  } else {
    // Each branch hides the other display first and writes its captions before showing them, so
    // the two never overlap and no old number appears.
    view.SetVisible(Label::lblMachSpeed, false);
    view.SetVisible(Label::lblMachText, false);
    view.SetVisible(Picture::imgMach, false);
    speed_caption_.Show(view, shown, {3, 0}, Separator());
    view.SetVisible(Label::lblSpeedFG, true);
  }
}

void Readout::EngineSpeedAndGear(const OutGaugeRecord& record) {
  View& view = context_.view();
  engine_speed_caption_.Show(view, static_cast<double>(record.Rpm()) / 1000, {4, 1}, Separator());
  const std::uint8_t gear = record.Gear();
  if (gear == 0) {
    gear_caption_.ShowText(view, "R");
  } else if (gear == 1) {
    gear_caption_.ShowText(view, "N");
  } else {
    // Values 0 and 1 are dealt with above, so the number is at least 1: a raw 4 is shown as 3.
    gear_caption_.Show(view, gear - 1, {1, 0}, Separator());
  }
}

void Readout::HeadlightLamp(const OutGaugeRecord& record) {
  View& view = context_.view();
  if (record.Has(sim::flags::kHeadlights)) {
    // The lamp's visibility is the memory of the previous record, so this test must come before
    // the lamp is switched on below. While the lights stay on, the timer is not enabled again from
    // here.
    if (context_.state.ImageDsTag == 1 && !view.IsVisible(Picture::imgLicht)) {
      view.SetTimerEnabled(Timer::tmDauerlicht, true);
    }
    view.SetVisible(Picture::imgLicht, true);
  } else {
    view.SetVisible(Picture::imgLicht, false);
  }
}

void Readout::IndicatorLamps(const OutGaugeRecord& record) {
  View& view = context_.view();
  view.SetVisible(Picture::imgBlRe, record.Has(sim::flags::kIndicatorRight));
  view.SetVisible(Picture::imgBlLi, record.Has(sim::flags::kIndicatorLeft));
  view.SetVisible(Picture::imgBremse, record.Has(sim::flags::kHandbrake));
  view.SetVisible(Picture::imgTC, record.Has(sim::flags::kTractionControl));
}

void Readout::ClearRedDigits() { context_.state.RedDigits = false; }

void Readout::PitLimiterAndRedLine(const OutGaugeRecord& record) {
  View& view = context_.view();
  view.SetVisible(Picture::imgLimiter, record.Has(sim::flags::kPitLimiter));
  // The limit applies to the displayed number: 22 m/s is 79.2 in km/h and turns the digits red,
  // but about 49.2 in miles per hour and does not.
  if (view.IsVisible(Picture::imgLimiter) &&
      static_cast<double>(record.Speed()) * speed_factor_ > kPitLimitSpeed) {
    context_.state.RedDigits = true;
  }
  const bool red_line = record.Has(sim::flags::kRedLine);
  view.SetVisible(Picture::imgRedLine, red_line);
  view.SetVisible(Picture::imgRedLine2, red_line);
  if (view.IsVisible(Picture::imgRedLine)) context_.state.RedDigits = true;
}

void Readout::DigitColours() {
  ColourDigits(context_.state.RedDigits ? colours::kRed : colours::kNavy);
}

void Readout::DimDigits() { ColourDigits(colours::kUnlitDigits); }

// The Mach labels are not among these, so they keep their colour when the digits turn red or are
// dimmed.
void Readout::ColourDigits(Colour colour) {
  View& view = context_.view();
  view.SetFontColor(Label::lblGear, colour);
  view.SetFontColor(Label::lblSpeedFG, colour);
  view.SetFontColor(Label::lblDrehZahlFG, colour);
}

void Readout::SecondDisplay(const OutGaugeRecord& record) {
  const std::string_view raw = record.Display2();
  // The raw bytes are compared, so an unchanged text is neither converted nor set again.
  if (display2_.Matches(raw)) return;
  FixedText<64> text;
  AppendCp1252(text, raw);
  context_.view().SetCaption(Label::lblDisplay2, text);
  display2_.Remember(raw);
}

}  // namespace tachlyn
