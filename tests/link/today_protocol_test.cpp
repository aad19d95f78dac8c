// Today's protocol through the whole core: finding it out at the connection start, forcing it,
// the packets that open, keep and close the session, and today's gauge records and race packets.
#include <gtest/gtest.h>

#include "app/temp_folder.h"
#include "headless/headless_core.h"
#include "link/today/gauge_lamps.h"
#include "link/today/insim9_packet.h"
#include "support/datagrams.h"
#include "support/today_datagrams.h"

namespace tachlyn {
namespace {

using testing::Bytes;
namespace t9 = testing::today9;
namespace t = today;

constexpr std::uint16_t kInsimPort = 61000;
constexpr std::uint16_t kOtherPort = 50123;

Bytes Sent(std::span<const std::uint8_t> packet) { return {packet.begin(), packet.end()}; }

// The opening packets of each protocol, as they go out.
std::vector<Bytes> OldOpening() {
  return {Sent(EncodeIsi(61001)), testing::Value("SSG", 10), testing::Value("SST", 0),
          testing::Value("NLI", 500), testing::Value("VER", 0)};
}
std::vector<Bytes> TodayOpening() {
  return {Sent(t::EncodeIsi(61001)), Sent(t::EncodeSmall(t::small::kSsg, 10)),
          Sent(t::EncodeTiny(t::tiny::kNcn)), Sent(t::EncodeTiny(t::tiny::kRst)),
          Sent(t::EncodeTiny(t::tiny::kSst))};
}

// The bytes of the datagrams sent since the last look.
std::vector<Bytes> TakeSent(HeadlessCore& core) {
  std::vector<Bytes> bytes;
  for (SentDatagram& d : core.link.TakeSent())
    bytes.push_back(std::move(d.bytes));
  return bytes;
}

std::vector<Bytes> Concat(std::vector<Bytes> a, const std::vector<Bytes>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class TodayProtocolTest : public ::testing::Test {
 protected:
  void Start(InsimProtocol protocol = InsimProtocol::Auto) {
    core.app.context().state.settings.Protocol = protocol;
    core.Click(MenuItem::StartconnectiontoLFS1);
  }
  // Started and settled on today's protocol by its answer.
  void StartToday() {
    Start(InsimProtocol::Today);
    core.Datagram(t9::Ver("0.7F", "S3"), kInsimPort);
    core.link.TakeSent();
  }
  std::vector<Bytes> TakeSent() { return tachlyn::TakeSent(core); }
  [[nodiscard]] std::optional<WireProtocol> Protocol() const {
    return core.app.connection().Protocol();
  }
  HeadlessCore core;
};

// Local, ISF_NLP and ISF_MCI with node and car positions every 100 ms: without a flag and the
// interval the simulator sends neither IS_NLP nor IS_MCI.
TEST(IsiToday, HasTheLayoutOfVersionNineAndAsksForNodeAndCarPositions) {
  const auto isi = t::EncodeIsi(61001);
  EXPECT_EQ(Bytes(isi.begin(), isi.begin() + 12),
            (Bytes{11, 1, 1, 0, 0x49, 0xEE, 0x34, 0x00, 9, 0, 0x64, 0x00}));
  EXPECT_EQ(wire::Text(isi, t::isi::kIName, 16), "Tachlyn");
}

TEST_F(TodayProtocolTest, AnOldSimulatorAnswersTheFirstOpeningAndIsNeverAskedInTodays) {
  Start();
  EXPECT_EQ(TakeSent(), OldOpening());
  EXPECT_TRUE(core.view.TimerEnabled(Timer::tmProtokoll));
  core.Datagram(testing::Packet(sim::PacketKind::VER), kInsimPort);
  EXPECT_EQ(Protocol(), WireProtocol::Old);
  EXPECT_FALSE(core.view.TimerEnabled(Timer::tmProtokoll));
  core.Tick(Timer::tmInsim);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{testing::Value("ACK", 0)});
}

TEST_F(TodayProtocolTest, TodaysSimulatorAnswersTheSecondOpeningAndIsKeptUntilItFallsSilent) {
  Start();
  TakeSent();
  core.Tick(Timer::tmProtokoll);  // the old opening went unanswered
  EXPECT_EQ(TakeSent(), TodayOpening());
  EXPECT_FALSE(Protocol());
  core.Datagram(t9::Ver("0.7F", "S3"), kInsimPort);
  EXPECT_EQ(Protocol(), WireProtocol::Today);
  EXPECT_EQ(core.view.Caption(Label::lblVersion), "LFS S3 0.7F");
  EXPECT_FALSE(core.view.TimerEnabled(Timer::tmProtokoll));

  // The keep-alive is a ping; its reply counts as hearing from the simulator.
  core.Tick(Timer::tmInsim);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Sent(t::EncodeTiny(t::tiny::kPing))});
  core.Datagram(t9::Tiny(t::tiny::kReply, t::kRequestId), kInsimPort);
  core.Tick(Timer::tmInsim);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Sent(t::EncodeTiny(t::tiny::kPing))});

  // Silent for a period: found out again, today's opening first this time.
  core.Tick(Timer::tmInsim);
  EXPECT_EQ(TakeSent(), Concat({Sent(t::EncodeTiny(t::tiny::kPing))}, TodayOpening()));
  EXPECT_FALSE(Protocol());
  core.Tick(Timer::tmProtokoll);
  EXPECT_EQ(TakeSent(), OldOpening());
  core.Tick(Timer::tmProtokoll);  // nobody answered either: no more openings until the keep-alive
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_FALSE(core.view.TimerEnabled(Timer::tmProtokoll));
}

TEST_F(TodayProtocolTest, AForcedProtocolIsOpenedAloneAndOpenedAgainAfterSilence) {
  struct Case {
    InsimProtocol setting;
    std::vector<Bytes> opening;
    Bytes keep_alive;
  };
  for (const Case& c :
       {Case{InsimProtocol::Today, TodayOpening(), Sent(t::EncodeTiny(t::tiny::kPing))},
        Case{InsimProtocol::Old, OldOpening(), testing::Value("ACK", 0)}}) {
    HeadlessCore fresh;
    fresh.app.context().state.settings.Protocol = c.setting;
    fresh.Click(MenuItem::StartconnectiontoLFS1);
    EXPECT_FALSE(fresh.view.TimerEnabled(Timer::tmProtokoll));
    fresh.Tick(Timer::tmInsim);
    EXPECT_EQ(tachlyn::TakeSent(fresh), Concat(Concat(c.opening, {c.keep_alive}), c.opening));
  }
}

TEST_F(TodayProtocolTest, QuittingWhileFindingOutSendsNoLaterOpening) {
  Start();
  core.Click(MenuItem::Quit1);
  EXPECT_EQ(TakeSent().back(), testing::Value("ISC", 0));
  EXPECT_FALSE(core.view.TimerEnabled(Timer::tmProtokoll));
}

TEST_F(TodayProtocolTest, TodaysAnswerWithAnotherRequestIdDoesNotSettleTheProtocol) {
  Start();
  core.Tick(Timer::tmProtokoll);
  core.Datagram(t9::Ver("0.7F", "S3", 9), kInsimPort);
  core.Datagram(t9::Ver("0.7F", "S3"), kOtherPort);
  EXPECT_FALSE(Protocol());
}

TEST_F(TodayProtocolTest, KeepAliveIsAnsweredAndCloseSendsTodaysPackets) {
  StartToday();
  core.Datagram(t9::Tiny(t::tiny::kNone), kInsimPort);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Sent(t::EncodeTiny(t::tiny::kNone, 0))});
  core.Click(MenuItem::Quit1);
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Sent(t::EncodeSmall(t::small::kSsg, 0)),
                                            Sent(t::EncodeTiny(t::tiny::kClose, 0))}));
}

// Closing the window after the pause, with the connection opened again, closes today's session
// too; the old protocol's window close stops only the gauges.
TEST_F(TodayProtocolTest, ClosingTheWindowClosesTodaysSession) {
  const testing::TempFolder folder;  // the window close saves Tachlyn.ini there
  core.environment.folder = folder.Folder();
  StartToday();
  core.Click(MenuItem::Quit1);
  TakeSent();
  core.Click(MenuItem::StartconnectiontoLFS1);
  TakeSent();
  core.Tick(Timer::tmAusschalten);
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Sent(t::EncodeSmall(t::small::kSsg, 0)),
                                            Sent(t::EncodeTiny(t::tiny::kClose, 0))}));
}

// While the protocol is found out again after a silence, the keep-alive (and everything else
// sent) is in the protocol that answered last: a today's simulator gets no old "ACK".
TEST_F(TodayProtocolTest, UnsettledTheKeepAliveIsInTheProtocolThatAnsweredLast) {
  Start();
  core.Tick(Timer::tmProtokoll);
  core.Datagram(t9::Ver("0.7F", "S3"), kInsimPort);
  core.Tick(Timer::tmInsim);
  core.Tick(Timer::tmInsim);  // silent: found out again
  core.Tick(Timer::tmProtokoll);
  ASSERT_FALSE(Protocol());
  TakeSent();
  core.Tick(Timer::tmInsim);
  EXPECT_EQ(TakeSent(), Concat({Sent(t::EncodeTiny(t::tiny::kPing))}, TodayOpening()));
  core.Click(MenuItem::Quit1);
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Sent(t::EncodeSmall(t::small::kSsg, 0)),
                                            Sent(t::EncodeTiny(t::tiny::kClose, 0))}));
}

// A silent simulator is probed with the opening every kProbeMs (in auto, the other protocol's
// opening follows half a second later), so one that starts again is picked up within 5 s; its
// answer brings back the keep-alive of its protocol: today's every 2.5 s, as today's simulator
// answers it, the old one every 15 s.
TEST_F(TodayProtocolTest, WhileSilentTheOpeningIsSentEveryFewSecondsInEitherProtocol) {
  struct Case {
    InsimProtocol setting;
    std::vector<Bytes> opening;
    Bytes keep_alive;
    Bytes answer;
    int keep_alive_ms;
  };
  for (const Case& c :
       {Case{InsimProtocol::Today, TodayOpening(), Sent(t::EncodeTiny(t::tiny::kPing)),
             t9::Ver("0.7F", "S3"), Connection::kTodayKeepAliveMs},
        Case{InsimProtocol::Old, OldOpening(), testing::Value("ACK", 0),
             testing::Packet(sim::PacketKind::VER), Connection::kKeepAliveMs}}) {
    HeadlessCore fresh;
    fresh.app.context().state.settings.Protocol = c.setting;
    fresh.Click(MenuItem::StartconnectiontoLFS1);
    fresh.Tick(Timer::tmInsim);
    tachlyn::TakeSent(fresh);
    const int probe = fresh.view.TimerInterval(Timer::tmInsim);
    EXPECT_LT(probe + fresh.view.TimerInterval(Timer::tmProtokoll), 5000);
    fresh.Tick(Timer::tmInsim);
    EXPECT_EQ(tachlyn::TakeSent(fresh), Concat({c.keep_alive}, c.opening));
    EXPECT_EQ(fresh.view.TimerInterval(Timer::tmInsim), probe);
    fresh.Datagram(c.answer, kInsimPort);
    EXPECT_EQ(fresh.view.TimerInterval(Timer::tmInsim), c.keep_alive_ms);
  }
}

// Today's simulator started again has new PLIDs and connections: a silent period forgets the old
// ones, and the state in a session asks for the players and results again. The period is short
// (today's simulator answers every keep-alive), so a simulator that died is noticed within 5 s.
TEST_F(TodayProtocolTest, ASilentSimulatorsPlayersAreForgottenAndAskedForAgain) {
  StartToday();
  core.Datagram(t9::Sta({.view_plid = 11, .players = 1}), kInsimPort);
  core.Datagram(t9::Npl(11, 1, "Anna"), kInsimPort);
  core.Datagram(t9::Nlp({{100, 1, 11, 1}}), kInsimPort);
  ASSERT_EQ(core.view.Cell(1, 1), "Anna");
  EXPECT_LE(2 * core.view.TimerInterval(Timer::tmInsim), 5000);
  TakeSent();
  core.Tick(Timer::tmInsim);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Sent(t::EncodeTiny(t::tiny::kPing))});
  core.Tick(Timer::tmInsim);  // a whole period without a packet
  EXPECT_EQ(core.view.Cell(1, 1), "");
  TakeSent();
  core.Datagram(t9::Ver("0.8A", "S3"), kInsimPort);
  core.Datagram(t9::Sta({.view_plid = 11, .players = 1}), kInsimPort);
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Sent(t::EncodeTiny(t::tiny::kNpl)),
                                            Sent(t::EncodeTiny(t::tiny::kRes))}));
}

// Today's Flags bits 1 and 2 are the Shift and Ctrl keys; the lamps are in ShowLights.
TEST(GaugeLamps, EachLampComesFromItsShowLightsBitAndTheKeysLightNothing) {
  struct Case {
    const char* what;
    std::uint16_t flags;
    std::uint32_t show_lights;
    std::uint16_t old;
  };
  const Case cases[] = {
      {"Shift and Ctrl keys", t::og::kShiftKey | t::og::kCtrlKey, 0, 0},
      {"units kept, turbo dropped", t::og::kKm | t::og::kBar | t::og::kTurbo, 0,
       sim::flags::kKmh | sim::flags::kBar},
      {"shift light", 0, t::dl::kShift, sim::flags::kShiftLight},
      {"full beam", 0, t::dl::kFullBeam, sim::flags::kHeadlights},
      {"dipped beam: the old bit and the relay are full beam only", 0, t::dl::kLowBeam, 0},
      {"handbrake", 0, t::dl::kHandbrake, sim::flags::kHandbrake},
      {"pit limiter", 0, t::dl::kPitSpeed, sim::flags::kPitLimiter},
      {"traction control", 0, t::dl::kTc, sim::flags::kTractionControl},
      {"indicators", 0, t::dl::kSignalL | t::dl::kSignalR,
       sim::flags::kIndicatorLeft | sim::flags::kIndicatorRight},
      {"one shared indicator lamp", 0, t::dl::kSignalAny,
       sim::flags::kIndicatorLeft | sim::flags::kIndicatorRight},
      {"a side lamp beside the shared one", 0, t::dl::kSignalAny | t::dl::kSignalL,
       sim::flags::kIndicatorLeft},
      {"lamps the dashboard has not", 0, t::dl::kOilWarn | t::dl::kAbs | t::dl::kBattery, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(t::OldFlagsOf(c.flags, c.show_lights), c.old) << c.what;
  }
}

TEST_F(TodayProtocolTest, HoldingShiftAndCtrlLightsNoLampAndFiresNoRelay) {
  const GaugeFields keys{.time = 10, .flags = t::og::kShiftKey | t::og::kCtrlKey, .gear = 3};
  StartToday();
  core.Datagram(t9::Gauge(keys, 0), kOtherPort);
  EXPECT_FALSE(core.view.IsVisible(Picture::imgS6));
  EXPECT_FALSE(core.view.IsVisible(Picture::imgLicht));
  EXPECT_FALSE(core.view.TimerEnabled(Timer::tmDauerlicht));
  // Lit in ShowLights, the lamps come on; a 96-byte record with an ID is read as well.
  GaugeFields lit = keys;
  lit.time = 20;
  core.Datagram(t9::Gauge(lit, t::dl::kShift | t::dl::kFullBeam, true), kOtherPort);
  EXPECT_TRUE(core.view.IsVisible(Picture::imgS6));
  EXPECT_TRUE(core.view.IsVisible(Picture::imgLicht));
  EXPECT_TRUE(core.view.TimerEnabled(Timer::tmDauerlicht));
}

// Today's Car field: a built-in car's code and a zero, or a mod's SkinID (three bytes, lowest
// first), which the simulator names in six hex digits.
TEST(TodaysCar, ABuiltInCarByItsCodeAModByItsSkinId) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"XRT", "XRT"},          {"FBM", "FBM"},
      {"\xE6\x82X", "5882E6"}, {std::string_view("\x01\0\0", 3), "000001"},
      {"FZ50", "355A46"},  // four characters are no built-in car of today
      {"X-1", "312D58"},
  };
  for (const auto& [car, shown] : cases) {
    OutGaugeRecord record;
    const Bytes bytes = t9::Gauge({.car = car}, 0);
    std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
    record.today = t::TodaysCarOf(bytes);
    EXPECT_EQ(record.CarName(), shown) << shown;
  }
}

// A mod car is shown by its SkinID; it keeps the shift points it learns, as a car of the table
// does. The turbo gauge follows the record's OG_TURBO, for a mod (on a full scale of 2 bar) and a
// car of the table alike.
TEST_F(TodayProtocolTest, AModCarIsShownByItsSkinIdAndTheTurboGaugeFollowsTheRecord) {
  StartToday();
  core.app.context().state.settings.RpmLedBehavior = 1;
  const std::string_view mod = "\xE6\x82X";
  core.Datagram(
      t9::Gauge(
          {.time = 10, .car = mod, .flags = t::og::kTurbo, .gear = 4, .rpm = 6000, .turbo = 1.0F},
          t::dl::kShift),
      kOtherPort);
  EXPECT_EQ(core.view.Caption(Label::lblStrecke).substr(0, 10), "5882E6 on ");
  EXPECT_TRUE(core.view.gauge(Gauge::gTurbo).visible);
  EXPECT_EQ(core.view.gauge(Gauge::gTurbo).progress, 50);
  // Learnt at 6000 with the light on, the shift point lights the fourth light at 5500 (above 0.9
  // of it); the default 9999 would light only the first.
  core.Datagram(
      t9::Gauge({.time = 20, .car = mod, .flags = t::og::kTurbo, .gear = 4, .rpm = 5500}, 0),
      kOtherPort);
  EXPECT_TRUE(core.view.picture(Picture::imgS4).visible);
  EXPECT_FALSE(core.view.picture(Picture::imgS5).visible);

  core.Datagram(t9::Gauge({.time = 30, .car = "XRT", .gear = 4, .turbo = 0.5F}, 0), kOtherPort);
  EXPECT_FALSE(core.view.gauge(Gauge::gTurbo).visible);
  core.Datagram(
      t9::Gauge({.time = 40, .car = "FXR", .flags = t::og::kTurbo, .gear = 4, .turbo = 0.88F}, 0),
      kOtherPort);
  EXPECT_TRUE(core.view.gauge(Gauge::gTurbo).visible);
  EXPECT_EQ(core.view.gauge(Gauge::gTurbo).progress, 50);
}

// Lengths alone do not tell today's InSim packets from gauge records: the source port, the Size
// byte and the type's exact length do. A datagram that could be a packet from the InSim port is
// never shown as a record.
TEST_F(TodayProtocolTest, NearMissesBetweenPacketsAndGaugeRecords) {
  StartToday();
  // Records whose first bytes read as a header: Size 23 and IS_LAP, and Size 24 and IS_REO. From
  // the InSim port (or a port not known) they could be packets and are dropped; from any other
  // port they are records.
  const Bytes records[] = {t9::Gauge({.time = 0x00051817}, 0),
                           t9::Gauge({.time = 0x00252418}, 0, true)};
  for (const Bytes& record : records) {
    core.Datagram(record, kInsimPort);
    core.Datagram(record);
    EXPECT_EQ(core.app.frame().LastTime, 0U) << record.size() << " bytes";
  }
  for (const Bytes& record : records) {
    core.Datagram(record, kOtherPort);
    EXPECT_EQ(core.app.frame().LastTime, wire::U32(record, 0)) << record.size() << " bytes";
  }
  // An IS_NLP of 15 players is 96 bytes, as long as a record with an ID.
  const Bytes nlp = t9::Nlp({{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
  ASSERT_EQ(nlp.size(), 96U);
  const std::uint32_t before = core.app.frame().LastTime;
  core.Datagram(nlp, kInsimPort);
  EXPECT_EQ(core.app.frame().LastTime, before) << "a node packet from the InSim port";
  core.Datagram(nlp, kOtherPort);
  EXPECT_EQ(core.app.frame().LastTime, wire::U32(nlp, 0)) << "from another port: a record";
}

// A chat line (IS_MSO) of 81 to 88 characters is 92 or 96 bytes. Its text read as a record would
// show a speed and gear, and "c" (0x63) in every byte sets the Ctrl bit of Flags and full beam in
// ShowLights: the headlight lamp and its relay.
Bytes ChatLine(std::size_t length) {
  constexpr std::uint8_t kMso = 11;
  Bytes mso = t9::Packet(kMso, length);
  std::fill(mso.begin() + 8, mso.end() - 1, std::uint8_t{'c'});
  return mso;
}

TEST_F(TodayProtocolTest, AChatLineOfARecordsLengthIsNeverShown) {
  struct Case {
    const char* what;
    bool settled;
    std::optional<std::uint16_t> source;
  };
  const Case cases[] = {
      {"today's, from the InSim port", true, kInsimPort},
      {"today's, port not known", true, std::nullopt},
      {"finding the protocol out, from the InSim port", false, kInsimPort},
  };
  for (const Case& c : cases) {
    for (const std::size_t length : {std::size_t{92}, std::size_t{96}}) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(length) + " bytes");
      HeadlessCore fresh;
      fresh.app.context().state.settings.Protocol =
          c.settled ? InsimProtocol::Today : InsimProtocol::Auto;
      fresh.Click(MenuItem::StartconnectiontoLFS1);
      if (c.settled) fresh.Datagram(t9::Ver("0.7F", "S3"), kInsimPort);
      fresh.Datagram(ChatLine(length), c.source);
      EXPECT_EQ(fresh.app.frame().LastTime, 0U);
      EXPECT_FALSE(fresh.view.IsVisible(Picture::imgLicht));
      EXPECT_FALSE(fresh.view.TimerEnabled(Timer::tmDauerlicht));
    }
  }
}

// Before the protocol is settled (the first half second, and after a silence), a record that
// only today's simulator sends is read as today's: Ctrl held is no lamp, and one with an ID shows.
TEST_F(TodayProtocolTest, BeforeTheProtocolIsSettledTodaysRecordsAreReadAsTodays) {
  Start();
  ASSERT_FALSE(Protocol());
  core.Datagram(t9::Gauge({.time = 10, .flags = t::og::kCtrlKey, .gear = 3}, 0), kOtherPort);
  EXPECT_EQ(core.app.frame().LastTime, 10U);
  EXPECT_FALSE(core.view.IsVisible(Picture::imgLicht));
  EXPECT_FALSE(core.view.TimerEnabled(Timer::tmDauerlicht));
  core.Datagram(t9::Gauge({.time = 20, .flags = t::og::kCtrlKey}, t::dl::kFullBeam, true),
                kOtherPort);
  EXPECT_EQ(core.app.frame().LastTime, 20U);
  EXPECT_TRUE(core.view.IsVisible(Picture::imgLicht));
  // A record with the old record's spares left zero is read the old way, as before.
  core.Datagram(testing::Gauge({.time = 30, .flags = sim::flags::kHeadlights}), kOtherPort);
  EXPECT_EQ(core.app.frame().LastTime, 30U);
  EXPECT_TRUE(core.view.IsVisible(Picture::imgLicht));
  EXPECT_FALSE(Protocol());
}

TEST(TodayPacketLength, OnlyTheExactLengthOfItsTypeIsAPacket) {
  struct Case {
    const char* what;
    Bytes datagram;
    bool packet;
  };
  Bytes size_says_more = t9::Lap(1, 60000, 1);
  size_says_more[0] = 6;
  Bytes reo10 = t9::Packet(t::isp::kReo, t::length::kReo10, 48);
  Bytes reo_too_many = t9::Packet(t::isp::kReo, t::length::kReo9, 41);
  Bytes nlp_count_mismatch = t9::Nlp({{}, {}});
  nlp_count_mismatch[3] = 3;
  const Case cases[] = {
      {"lap", t9::Lap(1, 60000, 1), true},
      {"Size byte not the length", size_says_more, false},
      {"lap of another type's length", t9::Packet(t::isp::kLap, 24, 1), false},
      {"REO of version 10", reo10, true},
      {"REO naming more players than it holds", reo_too_many, false},
      {"NLP with 2 players, padded", t9::Nlp({{}, {}}), true},
      {"NLP whose count needs more bytes", nlp_count_mismatch, false},
      {"type the program does not read", t9::Packet(11, 12), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(t::ParsePacket(c.datagram).has_value(), c.packet) << c.what;
  }
}

}  // namespace
}  // namespace tachlyn
