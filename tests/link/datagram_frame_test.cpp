#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "headless/headless_core.h"
#include "support/datagrams.h"

namespace tachlyn {
namespace {

using testing::Bytes;
using testing::Gauge;
using testing::Packet;
using testing::Value;

class DatagramFrameTest : public ::testing::Test {
 protected:
  void Receive(const Bytes& bytes) { core.Datagram(bytes); }
  std::vector<SentDatagram> Sent() { return core.link.TakeSent(); }
  [[nodiscard]] const std::string& Speed() const { return core.view.Caption(Label::lblSpeedFG); }

  HeadlessCore core;
};

constexpr std::uint16_t kInsimPort = sim::kDefaultInsimPort;
constexpr std::uint16_t kOtherPort = 50123;

TEST_F(DatagramFrameTest, AnswersANonzeroAckOfEveryKindThatCarriesOne) {
  // Told by their bytes alone, or coming from the simulator's InSim port.
  const std::optional<std::uint16_t> sources[] = {std::nullopt, kInsimPort};
  for (const std::optional<std::uint16_t> source : sources) {
    for (const sim::PacketInfo& info : sim::kPackets) {
      SCOPED_TRACE(std::string(info.id) + (source ? " from the InSim port" : ""));
      core.Datagram(Packet(info.kind, 0x1234), source);
      const auto sent = Sent();
      const auto ack = std::find_if(sent.begin(), sent.end(), [](const SentDatagram& d) {
        return d.bytes == Value("ACK", 0x1234);
      });
      if (info.ack_offset < 0) {
        EXPECT_EQ(ack, sent.end());  // NLP, VER and STA are never acknowledged
      } else {
        // Exactly one ACK, and it goes out last (after the RST's own request).
        ASSERT_NE(ack, sent.end());
        EXPECT_EQ(ack, sent.end() - 1);
        EXPECT_EQ(ack->port, 61000);
      }
    }
  }
}

TEST_F(DatagramFrameTest, NothingFromAnotherPortIsAnInsimPacket) {
  for (const sim::PacketInfo& info : sim::kPackets) {
    SCOPED_TRACE(std::string(info.id));
    core.Datagram(Packet(info.kind, 0x1234), kOtherPort);
    EXPECT_TRUE(Sent().empty());
    const auto buffer = core.app.frame().Buffer(info.kind);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0; }));
  }
}

// A gauge record whose time stamp spells an id and a zero byte: 53 min 51 s ("SP1") to
// 1 h 32 min 6 s ("RST") into the simulator's clock.
Bytes RecordTimedAsId(std::string_view id) {
  std::uint32_t time = 0;
  for (std::size_t i = 0; i < id.size(); ++i)
    time |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(id[i])) << (8 * i);
  return Gauge({.time = time, .flags = sim::flags::kKmh, .speed = 30});
}

TEST(RecordTimedAsAnId, IsARecordWhereverItsSourceOrLengthTellsItApart) {
  const std::optional<std::uint16_t> sources[] = {std::nullopt, kInsimPort, kOtherPort};
  for (const std::optional<std::uint16_t> source : sources) {
    for (const sim::PacketInfo& info : sim::kPackets) {
      SCOPED_TRACE(std::string(info.id) + " from " + (source ? std::to_string(*source) : "?"));
      HeadlessCore core;
      const Bytes record = RecordTimedAsId(info.id);
      core.Datagram(record, source);
      // Only a "LAP" and an "NLP" of 20 players are as long as a record: from the InSim port they
      // cannot be told apart, and they stay packets as they are without a known source.
      const bool record_sized_packet =
          info.kind == sim::PacketKind::LAP || info.kind == sim::PacketKind::NLP;
      const bool packet = !source || (*source == kInsimPort && record_sized_packet);
      EXPECT_EQ(core.app.frame().Buffer(info.kind)[0] == static_cast<std::uint8_t>(info.id[0]),
                packet);
      if (!packet) {
        EXPECT_EQ(core.view.Caption(Label::lblSpeedFG), "108");
        EXPECT_EQ(core.app.frame().LastTime, wire::U32(record, 0));
        EXPECT_TRUE(core.link.TakeSent().empty());
      }
    }
  }
}

TEST_F(DatagramFrameTest, AckZeroIsNotAnswered) {
  Receive(Packet(sim::PacketKind::SP2, 0));
  EXPECT_TRUE(Sent().empty());
  Receive(Packet(sim::PacketKind::SP2, 7));
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0].bytes, Value("ACK", 7));
}

TEST_F(DatagramFrameTest, IdsMatchExactlyAndCaseSensitively) {
  Receive(Packet("lap", 92, 5, 90));   // lower case matches nothing
  Receive(Packet("LAPX", 92, 5, 90));  // fourth byte not zero
  EXPECT_TRUE(Sent().empty());
}

TEST_F(DatagramFrameTest, ShortDatagramKeepsTheBufferBytesItDidNotReach) {
  Bytes first = Packet(sim::PacketKind::VER);
  for (std::size_t i = 4; i < first.size(); ++i)
    first[i] = static_cast<std::uint8_t>(i);
  Receive(first);
  Receive(Bytes{'V', 'E', 'R'});  // three bytes still match "VER"
  const auto buffer = core.app.frame().Buffer(sim::PacketKind::VER);
  ASSERT_EQ(buffer.size(), 28U);
  EXPECT_EQ(buffer[3], 0);
  for (std::size_t i = 4; i < buffer.size(); ++i)
    EXPECT_EQ(buffer[i], i) << i;
}

TEST_F(DatagramFrameTest, LongDatagramIsReadOnlyUpToTheReadSize) {
  Bytes packet = Packet("CLR", 40, 9, 6);
  packet[20] = 0xEE;
  Receive(packet);
  EXPECT_EQ(core.app.frame().Buffer(sim::PacketKind::CLR).size(), 8U);
  ASSERT_EQ(Sent().size(), 1U);
}

TEST_F(DatagramFrameTest, SplitPacketsShareOneBuffer) {
  Bytes sp1 = Packet(sim::PacketKind::SP1);
  sp1[5] = 42;
  Receive(sp1);
  Receive(Bytes{'S', 'P', '3', 0});
  EXPECT_EQ(core.app.frame().Buffer(sim::PacketKind::SP2)[5], 42);
  EXPECT_EQ(core.app.frame().Buffer(sim::PacketKind::SP3)[2], '3');
}

TEST_F(DatagramFrameTest, TimeFilterDropsOldRecordsAndRecoversAfterAClockRestart) {
  Receive(Gauge({.time = 1000, .flags = sim::flags::kKmh, .speed = 10}));
  EXPECT_EQ(Speed(), " 36");
  // The simulator's clock starts again: six records dropped, the seventh shown.
  for (std::uint32_t t = 1; t <= 6; ++t) {
    Receive(Gauge({.time = t, .flags = sim::flags::kKmh, .speed = 30}));
    EXPECT_EQ(Speed(), " 36") << t;
  }
  Receive(Gauge({.time = 7, .flags = sim::flags::kKmh, .speed = 30}));
  EXPECT_EQ(Speed(), "108");
  EXPECT_EQ(core.app.frame().LastTime, 7U);
}

TEST_F(DatagramFrameTest, RecordArrivingAfterANewerOneIsDropped) {
  Receive(Gauge({.time = 1000, .flags = sim::flags::kKmh, .speed = 10}));
  Receive(Gauge({.time = 900, .flags = sim::flags::kKmh, .speed = 20}));
  EXPECT_EQ(Speed(), " 36");
  EXPECT_EQ(core.app.frame().StaleCount, 1);
  EXPECT_EQ(core.app.frame().LastTime, 1000U);
}

TEST_F(DatagramFrameTest, RecordWithTimeZeroIsNeverShown) {
  Receive(Gauge({.time = 0, .flags = sim::flags::kKmh, .speed = 30}));
  EXPECT_EQ(Speed(), "000");
  EXPECT_EQ(core.app.frame().StaleCount, 1);
}

TEST_F(DatagramFrameTest, RecordPastFourHoursFortyIsStillShown) {
  // Its fourth byte is not zero; a gauge record is told by its size alone.
  Receive(Gauge({.time = 16'777'216 + 5, .flags = sim::flags::kKmh, .speed = 30}));
  EXPECT_EQ(Speed(), "108");
}

TEST_F(DatagramFrameTest, OnlyNinetyTwoByteDatagramsAreRecords) {
  Bytes record = Gauge({.time = 10, .flags = sim::flags::kKmh, .speed = 30});
  record.resize(96);  // the form with a trailing id
  Receive(record);
  record.resize(91);
  Receive(record);
  EXPECT_EQ(Speed(), "000");
}

TEST_F(DatagramFrameTest, LapOfRecordSizeIsAPacketAndLeavesTheRecordAlone) {
  Receive(Gauge({.time = 50, .flags = sim::flags::kKmh, .speed = 10}));
  Receive(Packet(sim::PacketKind::LAP, 3));
  // The record read finds no bytes left: the old record counts as stale.
  EXPECT_EQ(core.app.frame().StaleCount, 1);
  EXPECT_EQ(core.app.frame().Record().Time(), 50U);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0].bytes, Value("ACK", 3));
}

// A record that one display step cannot show is refused whole, before any step runs: no
// component of the strip moves, where the steps before the failing one used to update theirs
// (car line, pedals, speed, lamps before a laps figure that is no number). The time filter has
// taken it all the same, and the next record is shown normally.
TEST_F(DatagramFrameTest, ARecordThatAStepCannotShowLeavesTheWholeStripUnchanged) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kHuge = std::numeric_limits<float>::max();
  const GaugeFields shown = {.car = "FXR",
                             .flags = sim::flags::kKmh | sim::flags::kBar,
                             .gear = 3,
                             .speed = 30,
                             .rpm = 5000,
                             .turbo = 0.88F,
                             .fuel = 0.5F,
                             .throttle = 0.5F,
                             .brake = 0.2F,
                             .clutch = 0.1F,
                             .display1 = "Fuel 12.3L 3.0",
                             .display2 = "Lap 3"};
  // Every field differs from the record shown, so that any step that ran would change the strip.
  const GaugeFields changed = {.car = "XRR",
                               .flags = sim::flags::kKmh | sim::flags::kShiftLight |
                                        sim::flags::kHeadlights | sim::flags::kIndicatorLeft |
                                        sim::flags::kPitLimiter | sim::flags::kRedLine,
                               .gear = 5,
                               .speed = 300,
                               .rpm = 7000,
                               .turbo = 1.2F,
                               .fuel = 0.2F,
                               .throttle = 1,
                               .brake = 0,
                               .clutch = 0.5F,
                               .display1 = "Fuel 12.3L 1.2",
                               .display2 = "Lap 4"};
  struct Case {
    const char* name;
    GaugeFields fields;
  };
  const auto with = [&](auto change) {
    GaugeFields fields = changed;
    change(fields);
    return fields;
  };
  const Case cases[] = {
      {"throttle not finite", with([&](GaugeFields& f) { f.throttle = kInf; })},
      {"brake beyond any bar", with([&](GaugeFields& f) { f.brake = -kHuge; })},
      {"clutch NaN", with([&](GaugeFields& f) { f.clutch = kNan; })},
      {"speed NaN", with([&](GaugeFields& f) { f.speed = kNan; })},
      {"laps figure no number", with([](GaugeFields& f) { f.display1 = "Fuel 12.3L 1,2"; })},
      {"fuel beyond any bar", with([&](GaugeFields& f) { f.fuel = kHuge; })},
      {"boost NaN of a turbocharged car", with([&](GaugeFields& f) { f.turbo = kNan; })},
  };
  std::uint32_t time = 0;
  const auto receive = [&](GaugeFields fields) {
    fields.time = ++time;
    Receive(Gauge(fields));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    receive(shown);
    const StripState before = core.view.Strip();
    const long changes = core.view.Changes();
    const SharedState state = core.app.context().state;
    receive(c.fields);
    EXPECT_EQ(ChangeJson(before, core.view.Strip()), "");  // names what changed
    EXPECT_EQ(core.view.Changes(), changes);               // timers and menu included
    EXPECT_EQ(core.app.context().state.CarIndex, state.CarIndex);
    EXPECT_EQ(core.app.context().state.FuelWarning, state.FuelWarning);
    EXPECT_EQ(core.app.frame().LastTime, time);
    receive(changed);
    EXPECT_TRUE(core.view.label(Label::lblMachSpeed).visible);
    EXPECT_EQ(core.view.Caption(Label::lblMachSpeed), "  1080");
  }
}

}  // namespace
}  // namespace tachlyn
