// The program's core: the window Form1's event handlers and everything they drive. It holds no
// toolkit or system code; it talks to the world through the ports it is given.
#pragma once

#include <cstdint>
#include <span>

#include "app/menu.h"
#include "app/second_screen_switch.h"
#include "core/context.h"
#include "core/form_events.h"
#include "dashboard/clock_display.h"
#include "dashboard/fuel_display.h"
#include "dashboard/gauge_watch.h"
#include "dashboard/readout.h"
#include "dashboard/shift_lights.h"
#include "dashboard/turbo_gauge.h"
#include "desktop/arrangement.h"
#include "desktop/headlight_relay.h"
#include "desktop/late_window.h"
#include "desktop/screensaver.h"
#include "link/connection.h"
#include "link/datagram_frame.h"
#include "race/race_info.h"

namespace tachlyn {

class App final : public FormEvents, private DatagramConsumer {
 public:
  explicit App(Ports ports);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The start-up sequence, run once before the window is first shown.
  void FormCreate();
  // Any request to close the window; answers whether it may close. One within the start-up
  // takes effect when the start-up is over.
  bool FormCloseQuery() override;
  // The window is about to close: the second phase of the shutdown.
  void FormClose() override;
  bool EndSession() override;
  [[nodiscard]] std::string_view EndSessionReason() const override;

  // One received datagram, told by its bytes alone.
  void IdUDPServer1UDPRead(std::span<const std::uint8_t> datagram) {
    frame_.IdUDPServer1UDPRead(datagram);
  }
  // One received datagram and the port it was sent from.
  void IdUDPServer1UDPRead(std::span<const std::uint8_t> datagram, std::uint16_t source_port) {
    frame_.IdUDPServer1UDPRead(datagram, connection_.SourceOf(source_port));
  }

  void OnTimer(Timer timer) override;
  void OnMenuClick(MenuItem item) override;
  void imgDSClick() override { headlight_relay_.imgDSClick(); }
  bool Edit1KeyPress(char32_t typed) override { return headlight_relay_.Edit1KeyPress(typed); }
  void Edit1Change() override { headlight_relay_.Edit1Change(); }
  // The window went to a screen of another scale, or the screen's scale changed: at the size
  // Auto the strip follows it and is docked anew.
  void ScreenScaleChanged() override;

  // What the platform is to do after a termination signal.
  enum class AfterSignal : std::uint8_t {
    Wait,             // the shutdown runs, as on Quit
    CancelQuestions,  // close the start-up's open box or dialog as cancelled, and any later one
    EndNow,           // end the program at once
  };
  // A termination signal from the system. The first is a close request of the window, so the
  // shutdown runs as on Quit. One that comes within the start-up (a box of it may wait for an
  // answer that never comes) ends the start-up: its questions are cancelled, the simulator is not
  // started, and the program ends as soon as the start-up is over, without the shutdown, so that
  // nothing of a start-up half done is saved. A later one, while the shutdown runs, puts back the
  // screensaver if the program switched it off: the program is to end at once.
  [[nodiscard]] AfterSignal TerminationSignal();

  // The first phase of the shutdown (the menu item Quit1).
  void Quit1Click();
  // The end of the shutdown pause.
  void tmAusschaltenTimer();
  // The simulator runs as administrator, so it could not be started or sent a key: told once a
  // run in an error report, which does not wait for the user.
  void TellSimulatorElevated();
  // Rearangedisplay1Click, and the report when the simulator's window refused to be moved.
  void ArrangeWindows();
  // The start of the simulator failed for a reason the user can mend: told in an error report.
  void TellFailedStart(ProcessStart outcome);

  [[nodiscard]] const Context& context() const { return context_; }
  [[nodiscard]] Context& context() { return context_; }
  [[nodiscard]] const DatagramFrame& frame() const { return frame_; }
  [[nodiscard]] const Connection& connection() const { return connection_; }
  // True when the start-up asked the program to end before its event loop.
  [[nodiscard]] bool EndRequested() const { return context_.state.EndRequested; }

 private:
  // The strip at the scale its Size setting asks for: the screen's own for Auto.
  void ApplyStripScale();
  // An item of the Size submenu: the strip at that size, docked anew.
  void ChooseSize(StripSize size);
  // The menu item "Start connection to LFS".
  void StartconnectiontoLFS1Click();
  void ConsumeOldPacket(const OldRacePacket& packet) override { race_info_.Consume(packet); }
  void ConsumeTodayPacket(const today::RacePacket& packet) override { race_info_.Consume(packet); }
  Status ShowGaugeRecord(const OutGaugeRecord& record) override;
  // Whether every display step can show the record.
  [[nodiscard]] Status CheckGaugeRecord(const OutGaugeRecord& record);
  void SendAck(std::uint16_t ack) override;
  void InsimPacketArrived(WireProtocol protocol) override {
    connection_.InsimPacketArrived(protocol);
  }
  void AnswerKeepAlive() override { connection_.AnswerKeepAlive(); }

  Context context_;
  DatagramFrame frame_;
  Arrangement arrangement_;
  LateWindowWatch late_window_;
  Connection connection_;
  Readout readout_;
  GaugeWatch gauge_watch_;
  ShiftLights shift_lights_;
  FuelDisplay fuel_display_;
  TurboGauge turbo_gauge_;
  ClockDisplay clock_display_;
  RaceInfo race_info_;
  HeadlightRelay headlight_relay_;
  Screensaver screensaver_;
  Menu menu_;
  SecondScreenSwitch second_screen_;
  bool starting_ = false;  // FormCreate runs (one of its boxes may wait for the user)
  bool started_ = false;   // FormCreate has run to its end
  bool termination_signalled_ = false;
  bool start_cancelled_ = false;  // a termination signal came within the start-up
  bool close_deferred_ = false;   // an end was asked for within the start-up
  bool session_ending_ = false;   // EndSession ran: the shutdown has no one to tell
  bool elevation_told_ = false;   // TellSimulatorElevated has shown its report
};

}  // namespace tachlyn
