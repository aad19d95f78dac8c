// Today's encoders of the stand-in, at the byte: each packet's length, Size byte and type, and
// the fields the dashboard keys on at their offsets. node-insim decodes the same packets in
// tests/wire.
#include "sim/today_packets.h"

#include <gtest/gtest.h>

#include "link/wire.h"
#include "sim/drive_script.h"
#include "sim/today_gauge.h"

namespace tachlyn::standin::today {
namespace {

RaceEvent FirstOf(RaceEvent::Kind kind) {
  for (const RaceEvent& e : RaceEventsBetween(0, 100000)) {
    if (e.kind == kind) return e;
  }
  return {};
}

TEST(TodayPackets, EveryPacketHasItsLengthSizeByteAndType) {
  const ResultRow row = ResultsAt(TimesOfCycle().race_over_ms).at(0);
  struct Case {
    const char* name;
    Datagram bytes;
    std::size_t length;
    Type type;
  };
  const Case cases[] = {
      {"VER", EncodeVer(1), 20, Type::VER},
      {"TINY", EncodeTiny(Tiny::NONE, 0), 4, Type::TINY},
      {"SMALL", EncodeSmall(Small::RTP, 5, 1), 8, Type::SMALL},
      {"STA", EncodeSta(Scenario::All, 20000, 1), 28, Type::STA},
      {"RST", EncodeRst(RaceMode::Race, 20000, 0), 28, Type::RST},
      {"REO", EncodeReo(20000, 0), 44, Type::REO},
      {"NCN", EncodeNcn(kHost, 6, 1), 56, Type::NCN},
      {"CNL", EncodeCnl(6, 6), 8, Type::CNL},
      {"CPR", EncodeCpr(SpectatorOf()), 36, Type::CPR},
      {"NPL", EncodeNpl(0, 20000, 1), 76, Type::NPL},
      {"PLP", EncodePlayerNotice(Type::PLP, 0, 20000), 4, Type::PLP},
      {"PLL", EncodePlayerNotice(Type::PLL, 0, 20000), 4, Type::PLL},
      {"TOC", EncodeToc(14, 4, 7), 8, Type::TOC},
      {"LAP", EncodeLap(FirstOf(RaceEvent::Kind::Lap)), 20, Type::LAP},
      {"SPX", EncodeSpx(FirstOf(RaceEvent::Kind::Split)), 16, Type::SPX},
      {"RES", EncodeRes(row, 0, 5, 0, 20000), 84, Type::RES},
      {"NLP of 5: 34 bytes padded", EncodeNlp(20000, 0), 36, Type::NLP},
      {"NLP of 48: 292 bytes", EncodeNlp(20000, 0, kMostPlayers), 292, Type::NLP},
      {"REO of 48: the 40 places of InSim 9", EncodeReo(20000, 0, kMostPlayers), 44, Type::REO},
      {"REO of 48 to a version-10 program",
       EncodeReo(20000, 0, kMostPlayers, layout::length::kReo10), 52, Type::REO},
      {"VER of 0.8B", EncodeVer(1, Simulator::V08B), 20, Type::VER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.bytes.size(), c.length);
    EXPECT_EQ(c.bytes[0] * 4U, c.length);
    EXPECT_EQ(c.bytes[1], static_cast<std::uint8_t>(c.type));
  }
}

TEST(TodayPackets, IdentitiesAndTimesLieAtTheirOffsets) {
  const Datagram npl = EncodeNpl(1, 20000, 9);
  EXPECT_EQ(npl[2], 9);                      // ReqI
  EXPECT_EQ(npl[3], kDrivers[1].player_id);  // PLID
  EXPECT_EQ(npl[4], 2);                      // UCID
  EXPECT_EQ(wire::Text(npl, 8, 24), kDrivers[1].player_name);
  EXPECT_EQ(npl[73], 5);  // NumP

  const RaceEvent lap = FirstOf(RaceEvent::Kind::Lap);
  const Datagram bytes = EncodeLap(lap);
  EXPECT_EQ(bytes[3], kDrivers[lap.player_index].player_id);
  EXPECT_EQ(wire::U32(bytes, 4), lap.time * 10);  // ms
  EXPECT_EQ(wire::U16(bytes, 12), 1);             // LapsDone

  const Datagram sta = EncodeSta(Scenario::All, 20000, 3);
  EXPECT_EQ(sta[11], kDrivers[kViewedPlayer].player_id);  // ViewPLID
  EXPECT_EQ(sta[15], 1);                                  // RaceInProg
  EXPECT_EQ(wire::Text(sta, 20, 6), kTrack);
}

TEST(TodayGauge, LampsGoToShowLightsAndKeysToFlags) {
  // 8.9 s into the drive: full beam and the left indicator, km/h.
  const GaugeFrame lit = DriveFrameAt(8900);
  const Datagram record = EncodeGauge(lit, 8900, 13, std::nullopt);
  ASSERT_EQ(record.size(), 92U);
  EXPECT_EQ(wire::U16(record, 8), 0x4000);          // Flags: OG_KM alone
  EXPECT_EQ(record[11], 13);                        // PLID
  EXPECT_EQ(wire::U32(record, 44), 0x22U);          // ShowLights: full beam, left signal
  EXPECT_EQ(wire::U32(record, 40) & 0x22U, 0x22U);  // DashLights has them
  EXPECT_EQ(wire::F32(record, 16), lit.rpm);

  // Shift held at 3.3 s, Ctrl at 57.5 s, the turbo car shows its gauge.
  EXPECT_EQ(FlagsOf(DriveFrameAt(3300)) & 0x3, 0x1);
  EXPECT_EQ(FlagsOf(DriveFrameAt(57500)) & 0x3, 0x2);
  EXPECT_EQ(FlagsOf(DriveFrameAt(31000)) & 0x2000, 0x2000);

  const Datagram with_id = EncodeGauge(lit, 8900, 13, 4711);
  ASSERT_EQ(with_id.size(), 96U);
  EXPECT_EQ(wire::U32(with_id, 92), 4711U);
}

}  // namespace
}  // namespace tachlyn::standin::today
