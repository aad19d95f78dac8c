// The stand-in's session fed into the real core: what the dashboard shows must be what the
// session scripted, so the stand-in's encoders and the dashboard's decoders cannot drift apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>

#include "headless/headless_core.h"
#include "link/insim_packets.h"
#include "race/driver_table.h"
#include "sim/drive_script.h"
#include "sim/insim_responder.h"

namespace tachlyn {
namespace {

using standin::Datagram;
using standin::DriveFrameAt;
using standin::GaugeFrame;

// The core and the stand-in's InSim side joined as by loopback UDP, stepped in simulated time.
class StandinSession : public ::testing::Test {
 protected:
  static constexpr std::uint32_t kRecordPeriodMs = 10;  // 100 records a second

  void Connect() {
    core.Click(MenuItem::StartconnectiontoLFS1);
    Exchange({});
  }

  // Runs the session up to `until_ms`: a gauge record every period, the race as it comes.
  void RunUntil(std::uint32_t until_ms) {
    while (now < until_ms) {
      now += kRecordPeriodMs;
      const auto record = EncodeGaugeRecord(DriveFrameAt(now).Fields(now));
      core.Datagram(record);
      Exchange(responder.Advance(now));
    }
  }

  // Hands datagrams to the core and its answers to the stand-in until both are quiet.
  void Exchange(std::vector<Datagram> to_core) {
    std::deque<Datagram> pending(to_core.begin(), to_core.end());
    for (;;) {
      for (const SentDatagram& sent : core.link.TakeSent()) {
        EXPECT_EQ(sent.port, sim::kDefaultInsimPort);
        for (Datagram& reply : responder.Receive(sent.bytes, now))
          pending.push_back(reply);
      }
      if (pending.empty()) return;
      received.push_back(pending.front());
      core.Datagram(pending.front());
      pending.pop_front();
    }
  }

  [[nodiscard]] bool Shown(Picture picture) const { return core.view.IsVisible(picture); }
  [[nodiscard]] const std::string& Caption(Label label) const { return core.view.Caption(label); }

  HeadlessCore core;
  standin::InsimResponder responder{standin::Scenario::All};
  std::uint32_t now = 0;
  std::vector<Datagram> received;  // what the stand-in sent to the dashboard
};

std::string GearText(std::uint8_t gear) {
  if (gear == 0) return "R";
  if (gear == 1) return "N";
  return std::to_string(gear - 1);
}

struct DriveMoment {
  const char* what;
  std::uint32_t ms;
};
const DriveMoment kDriveMoments[] = {
    {"reversing", 500},
    {"standing with handbrake and pit limiter", 1500},
    {"launch with traction control", 3000},
    {"left indicator on", 6410},
    {"right indicator on, headlights", 14410},
    {"shift light in fifth gear", 25900},
    {"braking", 27500},
    {"turbo car in bar", 34000},
    {"turbo car in PSI and miles per hour", 40500},
    {"past the Mach threshold", 57000},
    {"next cycle", 61000},
};

TEST_F(StandinSession, DashboardShowsTheScriptedDrive) {
  for (const DriveMoment& moment : kDriveMoments) {
    SCOPED_TRACE(moment.what);
    RunUntil(moment.ms);
    const GaugeFrame frame = DriveFrameAt(now);
    const auto has = [&](std::uint16_t flag) { return (frame.flags & flag) != 0; };

    EXPECT_NE(Caption(Label::lblStrecke).find(frame.car), std::string::npos);
    EXPECT_EQ(Caption(Label::lblGear), GearText(frame.gear));
    EXPECT_EQ(Caption(Label::lblKModerMeilen), has(sim::flags::kKmh) ? "km/h" : "m/h");
    const bool mach = frame.speed > 272;
    EXPECT_EQ(Shown(Picture::imgMach), mach);
    if (!mach) {
      const double shown = frame.speed * (has(sim::flags::kKmh) ? 3.6 : 2.2369363);
      EXPECT_NEAR(std::atof(Caption(Label::lblSpeedFG).c_str()), shown, 1.0);
    }
    EXPECT_NEAR(std::atof(Caption(Label::lblDrehZahlFG).c_str()), frame.rpm / 1000, 0.1);
    EXPECT_EQ(Shown(Picture::imgLicht), has(sim::flags::kHeadlights));
    EXPECT_EQ(Shown(Picture::imgBlLi), has(sim::flags::kIndicatorLeft));
    EXPECT_EQ(Shown(Picture::imgBlRe), has(sim::flags::kIndicatorRight));
    EXPECT_EQ(Shown(Picture::imgBremse), has(sim::flags::kHandbrake));
    EXPECT_EQ(Shown(Picture::imgTC), has(sim::flags::kTractionControl));
    EXPECT_EQ(Shown(Picture::imgLimiter), has(sim::flags::kPitLimiter));
    EXPECT_EQ(Shown(Picture::imgRedLine), has(sim::flags::kRedLine));
    EXPECT_EQ(Caption(Label::lblDisplay2), frame.display2);
  }
}

TEST_F(StandinSession, FuelLapsTurboAndShiftLightReachTheDashboard) {
  struct Moment {
    const char* what;
    std::uint32_t ms;
  };
  for (const Moment& moment : {Moment{"plenty of fuel", 20000}, Moment{"turbo in bar", 34000},
                               Moment{"fuel warning", 56000}}) {
    SCOPED_TRACE(moment.what);
    RunUntil(moment.ms);
    const GaugeFrame frame = DriveFrameAt(now);
    const double laps = standin::FuelLapsAt(now);
    EXPECT_NEAR(std::atof(Caption(Label::lblRunden).c_str()), laps, 0.051);
    EXPECT_EQ(core.app.context().state.FuelWarning, laps < 1.5);
    EXPECT_EQ(Shown(Picture::imgS6), (frame.flags & sim::flags::kShiftLight) != 0);
    EXPECT_EQ(core.view.IsVisible(Label::lblTurboDruck), frame.car == "FXR");
  }
}

TEST_F(StandinSession, TheDriveCoversEveryLampAndReading) {
  // Over one cycle every flag the dashboard shows is set at some time and clear at another,
  // the shift light comes on near each car's shift point, and the fuel warning is reached.
  std::uint16_t ever_set = 0;
  std::uint16_t ever_clear = 0;
  double fewest_laps = 1e9;
  bool mach = false;
  for (std::uint32_t ms = 10; ms <= standin::kDriveCycleMs; ms += 10) {
    const GaugeFrame frame = DriveFrameAt(ms);
    ever_set |= frame.flags;
    ever_clear |= static_cast<std::uint16_t>(~frame.flags);
    const auto record = EncodeGaugeRecord(frame.Fields(ms));
    OutGaugeRecord decoded;
    std::copy(record.begin(), record.end(), decoded.bytes.begin());
    ASSERT_NE(decoded.Display1().find('L'), std::string_view::npos);
    // The laps figure stands at characters 11 to 15 of Display1.
    const double laps = std::atof(std::string(decoded.Display1().substr(10, 5)).c_str());
    EXPECT_NEAR(laps, standin::FuelLapsAt(ms), 0.051) << decoded.Display1();
    fewest_laps = std::min(fewest_laps, laps);
    mach = mach || decoded.Speed() > 272;
    if (decoded.Has(sim::flags::kShiftLight)) {
      const float shift_rpm = frame.car == "XFG" ? 7033 : frame.car == "FXR" ? 6278 : 19076;
      EXPECT_NEAR(decoded.Rpm(), shift_rpm, 500) << frame.car << " at " << ms;
    }
  }
  for (const std::uint16_t flag :
       {sim::flags::kShiftLight, sim::flags::kHeadlights, sim::flags::kHandbrake,
        sim::flags::kPitLimiter, sim::flags::kTractionControl, sim::flags::kIndicatorLeft,
        sim::flags::kIndicatorRight, sim::flags::kRedLine, sim::flags::kKmh, sim::flags::kBar}) {
    EXPECT_TRUE((ever_set & flag) != 0 && (ever_clear & flag) != 0) << std::hex << flag;
  }
  EXPECT_LT(fewest_laps, 1.5);
  EXPECT_TRUE(mach);
}

TEST_F(StandinSession, HeadlightsSwitchedToPermanentStayLitWhenTheScriptSwitchesThemOff) {
  RunUntil(56000);  // the script has switched them off
  EXPECT_FALSE(Shown(Picture::imgLicht));
  core.Datagram(EncodeGaugeRecord(DriveFrameAt(now + 10, true).Fields(now + 10)));
  EXPECT_TRUE(Shown(Picture::imgLicht));
}

TEST_F(StandinSession, EveryRacePacketReachesItsReceiveRecordAndItsAckComesBack) {
  Connect();
  ASSERT_TRUE(responder.Connected());
  EXPECT_EQ(responder.ReplyPort(), sim::kListenPort);
  RunUntil(200000);  // more than one cycle of race and qualifying

  int acked = 0;
  std::array<int, sim::kPackets.size()> seen{};
  for (const Datagram& datagram : received) {
    for (const sim::PacketInfo& info : sim::kPackets) {
      if (std::string_view(reinterpret_cast<const char*>(datagram.data()), 3) != info.id) continue;
      EXPECT_EQ(datagram.size(), info.read_size) << info.id;
      ++seen[static_cast<std::size_t>(info.kind)];
      if (info.ack_offset >= 0) {
        EXPECT_NE(wire::U16(datagram, static_cast<std::size_t>(info.ack_offset)), 0) << info.id;
        ++acked;
      }
    }
  }
  for (const auto kind : {sim::PacketKind::VER, sim::PacketKind::STA, sim::PacketKind::NLP,
                          sim::PacketKind::RST, sim::PacketKind::LAP, sim::PacketKind::SP1,
                          sim::PacketKind::SP2, sim::PacketKind::SP3, sim::PacketKind::RES}) {
    EXPECT_GT(seen[static_cast<std::size_t>(kind)], 0) << sim::Info(kind).id;
  }
  // The dashboard answers every packet that carries an Ack; the stand-in counts the answers.
  EXPECT_EQ(responder.AcksReceived(), acked);
  // Node positions at the interval the dashboard asked for (500 ms).
  EXPECT_EQ(responder.NodeLapInterval(), 500U);
  EXPECT_NEAR(seen[static_cast<std::size_t>(sim::PacketKind::NLP)], 200000.0 / 500, 2);
}

std::string ShownName(const standin::Driver& driver) {
  return std::string(NameText(StripColourCodes(NameOf(driver.player_name))));
}

// The grid's first row and the viewed driver's row, each with its place, name and lap.
void ExpectShownPlaces(const RecordingView& view, const std::vector<std::uint8_t>& order,
                       const std::vector<std::uint16_t>& laps) {
  const auto viewed = std::find(order.begin(), order.end(), standin::kViewedPlayer);
  ASSERT_NE(viewed, order.end());
  const int selected = view.SelectedRow();
  ASSERT_GE(selected, 1);
  for (const auto& [row, entry] : {std::pair{1, order.begin()}, std::pair{selected, viewed}}) {
    const auto place = static_cast<std::size_t>(entry - order.begin());
    EXPECT_EQ(view.Cell(0, row), std::to_string(place + 1)) << row;
    EXPECT_EQ(view.Cell(1, row), ShownName(standin::kDrivers[*entry])) << row;
    EXPECT_EQ(view.Cell(2, row), std::to_string(laps[place])) << row;
  }
}

TEST_F(StandinSession, StandingsGridFollowsTheRaceAndTheQualifying) {
  Connect();
  EXPECT_NE(Caption(Label::lblVersion).find(standin::kVersion), std::string::npos);
  for (const std::uint32_t at : {20000U, 45000U}) {
    SCOPED_TRACE(at);
    RunUntil(at);  // a node packet has just redrawn the grid
    const auto running = standin::RunningOrderAt(now);
    const auto nodes = standin::NodesAt(now);
    std::vector<std::uint16_t> laps;
    for (const std::uint8_t i : running)
      laps.push_back(nodes[i].lap);
    ExpectShownPlaces(core.view, {running.begin(), running.end()}, laps);
  }
  EXPECT_NE(Caption(Label::lblStrecke).find(standin::kTrack), std::string::npos);

  // Qualifying: the places are the result rows, best lap first.
  std::vector<std::uint32_t> restarts;
  for (const standin::RaceEvent& e : standin::RaceEventsBetween(0, 400000)) {
    if (e.kind == standin::RaceEvent::Kind::Restart) restarts.push_back(e.at_ms);
  }
  ASSERT_GE(restarts.size(), 2U);
  RunUntil((restarts[1] - 1) / 500 * 500);
  ASSERT_EQ(standin::RaceStateAt(now).mode, standin::RaceMode::Qualifying);
  std::vector<std::uint8_t> places;
  std::vector<std::uint16_t> laps;
  for (const standin::ResultRow& row : standin::ResultsAt(now)) {
    places.push_back(row.player_index);
    laps.push_back(row.laps);
  }
  ASSERT_EQ(places.size(), standin::kDrivers.size());
  ExpectShownPlaces(core.view, places, laps);
}

}  // namespace
}  // namespace tachlyn
