/*
 * Builds the dashboard's parts around one shared context and hands timer ticks, menu clicks and
 * gauge records to the parts that handle them. A gauge record passes a check and then a fixed run
 * of display steps, while timers and menu items go through a switch. Parts answer with a result,
 * and the reports to the user are made from here. Settings and the connection's start time live in
 * the context's state, which later steps read back.
 */
#include "app/app.h"

#include <utility>

#include "app/menu.h"
#include "app/texts.h"

namespace tachlyn {

// Members are built in the order the class declares them, whatever the order of this list. A part
// that is handed another, as gauge_watch_ is handed readout_, must therefore be declared after it,
// and context_ before them all.
App::App(Ports ports)
    : context_(ports),
      frame_(*this),
      arrangement_(context_),
      late_window_(context_, arrangement_),
      connection_(context_, frame_),
      readout_(context_),
      gauge_watch_(context_, readout_),
      shift_lights_(context_, arrangement_),
      fuel_display_(context_),
      turbo_gauge_(context_),
      clock_display_(context_),
      race_info_(context_, connection_),
      headlight_relay_(context_, arrangement_),
      screensaver_(context_),
      menu_(context_),
      second_screen_(context_) {}

// A record that one of the display steps could not show is refused before any of them runs, so
// that it changes nothing rather than the first half of the strip.
Status App::CheckGaugeRecord(const OutGaugeRecord& record) {
  // Each further check runs only while the earlier ones passed, so the status returned is that of
  // the first refusal.
  Status checked = Readout::Check(record);
  if (checked.ok()) checked = fuel_display_.Check(record);
  if (checked.ok()) checked = turbo_gauge_.Check(record);
  return checked;
}

// The display steps of an accepted gauge record, always in this order.
Status App::ShowGaugeRecord(const OutGaugeRecord& record) {
  // A refused record returns before RecordShown, so the gauge watch is not told of it.
  if (Status checked = CheckGaugeRecord(record); !checked.ok()) return checked;
  gauge_watch_.RecordShown();
  shift_lights_.IdentifyCar(record);
  readout_.CarAndTrackLine(record);
  readout_.Pedals(record);
  readout_.SpeedDisplay(record);
  readout_.EngineSpeedAndGear(record);
  readout_.HeadlightLamp(record);
  readout_.IndicatorLamps(record);
  readout_.ClearRedDigits();
  shift_lights_.PrepareShiftPoint(record);
  shift_lights_.UpdateShiftLamp(record);
  readout_.PitLimiterAndRedLine(record);
  readout_.DigitColours();
  readout_.SecondDisplay(record);
  fuel_display_.Update(record);
  race_info_.GaugeFuel(record.Fuel());  // the gauge record is the viewed car's
  turbo_gauge_.Update(record);
  shift_lights_.UpdateShiftLadder(record);
  return Status::Ok();
}

void App::SendAck(std::uint16_t ack) { connection_.SendValuePacket("ACK", ack); }

void App::OnTimer(Timer timer) {
  switch (timer) {
    case Timer::tmInsim:
      if (connection_.tmInsimTimer()) {
        race_info_.ForgetRace();
      }
      break;
    case Timer::tmUhrzeit:
      clock_display_.tmUhrzeitTimer();
      break;
    case Timer::tmAusschalten:
      tmAusschaltenTimer();
      break;
    case Timer::tmDauerlicht:
      if (headlight_relay_.tmDauerlichtTimer()) TellSimulatorElevated();
      break;
    case Timer::tmGaugeWatch:
      gauge_watch_.tmGaugeWatchTimer();
      break;
    case Timer::tmProtokoll:
      connection_.tmProtokollTimer();
      break;
    case Timer::tmFenster:
      late_window_.tmFensterTimer();
      break;
  }
}

void App::ArrangeWindows() {
  if (arrangement_.Rearangedisplay1Click() == WindowMove::Refused) TellSimulatorElevated();
}

void App::TellSimulatorElevated() {
  // The flag is set before the report is shown, so a second call returns at once, even one made
  // while the first is still reporting. If the headlight timer and then a refused window move both
  // lead here, only the first gives a report.
  if (std::exchange(elevation_told_, true)) return;
  context_.ports.dialogs.ReportError(SimulatorElevatedText.For(context_.language()));
}

void App::TellFailedStart(ProcessStart outcome) {
  switch (outcome) {
    case ProcessStart::ElevationRequired:
      TellSimulatorElevated();
      break;
    case ProcessStart::WineMissing:
      context_.ports.dialogs.ReportError(WineMissingText.For(context_.language()));
      break;
    case ProcessStart::WineFailed:
      context_.ports.dialogs.ReportError(WineFailedText.For(context_.language()));
      break;
    case ProcessStart::Started:
    case ProcessStart::Failed:
      break;
  }
}

// The windows arranged (unless the simulator was started with the program, when the start-up
// arranged them), the connection opened; once it listens, the elapsed time counts from now, the
// keyboard goes back to the simulator and the gauges are watched.
void App::StartconnectiontoLFS1Click() {
  if (!context_.state.settings.LoadLfsAtStart) ArrangeWindows();
  // When the connection does not start, the start time, the clock timer and the gauge watch are
  // left as they were, though the windows may already have been arranged.
  if (!connection_.Start()) return;
  context_.state.ConnectionStartTime = context_.ports.clock.Now();
  context_.view().SetTimerEnabled(Timer::tmUhrzeit, true);
  arrangement_.BringLfsToFront();
  gauge_watch_.Start();
}

void App::ApplyStripScale() {
  View& view = context_.view();
  view.SetScale(ScaleFor(context_.state.settings.Size, view.ScreenScale()));
}

void App::ChooseSize(StripSize size) {
  context_.ticks.Tick(SizeItemFor(size));
  // ApplyStripScale reads the size from the settings, so the new one is stored before it runs;
  // docking comes last, once the scale is set.
  context_.state.settings.Size = size;
  ApplyStripScale();
  arrangement_.Rearangedisplay1Click();
}

void App::ScreenScaleChanged() {
  // A fixed size such as Percent150 returns here, as does any change before the start-up has run
  // to its end.
  if (context_.state.settings.Size != StripSize::Auto || !started_) return;
  ApplyStripScale();
  arrangement_.Rearangedisplay1Click();
}

void App::OnMenuClick(MenuItem item) {
  // Size items are dealt with here and never reach the switch: Size150percent1 gives Percent150
  // through kSizeItems, while Quit1 gives nothing and goes on to its case.
  if (const auto size = SizeChosenBy(item)) {
    ChooseSize(*size);
    return;
  }
  switch (item) {
    case MenuItem::StartconnectiontoLFS1:
      StartconnectiontoLFS1Click();
      break;
    case MenuItem::Rearangedisplay1:
      ArrangeWindows();
      break;
    case MenuItem::Secondscreen1:
      second_screen_.Secondscreen1Click();
      break;
    case MenuItem::logarithmically1:
      shift_lights_.logarithmically1Click();
      break;
    case MenuItem::linear1:
      shift_lights_.linear1Click();
      break;
    case MenuItem::linear21:
      shift_lights_.linear21Click();
      break;
    case MenuItem::English1:
      menu_.English1Click();
      break;
    case MenuItem::German1:
      menu_.German1Click();
      break;
    case MenuItem::StartLFSatTachlynstart1:
      menu_.StartLFSatTachlynstart1Click();
      break;
    case MenuItem::StartonlyTachlyn1:
      menu_.StartonlyTachlyn1Click();
      break;
    case MenuItem::Preventscreensaver1:
      screensaver_.Preventscreensaver1Click();
      break;
    case MenuItem::erminatebothLFSandTachlyn1:
      menu_.erminatebothLFSandTachlyn1Click();
      break;
    case MenuItem::erminateonlyTachlyn1:
      menu_.erminateonlyTachlyn1Click();
      break;
    case MenuItem::Quit1:
      Quit1Click();
      break;
    default:
      break;  // submenus and separators have no handler
  }
}

}  // namespace tachlyn
