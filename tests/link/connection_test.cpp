/*
 * Drives the connection through menu clicks, timer ticks and injected datagrams on a headless
 * core, then checks the datagrams sent, the ports bound and the platform calls logged. Starting
 * binds the listener and, if at least one port could be bound, sends five opening packets. From
 * then on the tmInsim tick sends a keep-alive, and repeats the opening when no InSim packet came
 * in since the tick before. TakeSent and log.Take empty what they return, so tests call them first
 * to discard the traffic of the setup.
 */
#include <gtest/gtest.h>

#include "headless/headless_core.h"
#include "support/datagrams.h"

namespace tachlyn {
namespace {

using testing::Bytes;
using testing::Value;

TEST(IsiPacket, HasTheBytesTheSimulatorExpects) {
  const IsiPacket isi = EncodeIsi(61001);
  // Port 61001 is 0xEE49, sent low byte first as 0x49, 0xEE. Comparing all 24 bytes also pins the
  // zero padding.
  const Bytes expected = {'I', 'S', 'I', 0, 0x49, 0xEE, 0x01, 0x02, 0, 0, 0, 0,
                          0,   0,   0,   0, 0,    0,    0,    0,    0, 0, 0, 0};
  EXPECT_EQ(Bytes(isi.begin(), isi.end()), expected);
}

TEST(ValuePacketEncoding, IsTheIdAZeroByteAndALittleEndianValue) {
  // 500 is 0x01F4, hence F4 01 00 00. The second value has four different bytes, so any swap of
  // two would show.
  EXPECT_EQ(Value("NLI", 500), (Bytes{'N', 'L', 'I', 0, 0xF4, 0x01, 0, 0}));
  EXPECT_EQ(Value("ACK", 0xA1B2C3D4), (Bytes{'A', 'C', 'K', 0, 0xD4, 0xC3, 0xB2, 0xA1}));
}

class ConnectionTest : public ::testing::Test {
 protected:
  void Start() { core.Click(MenuItem::StartconnectiontoLFS1); }
  HeadlessCore core;
};

TEST_F(ConnectionTest, StartSendsIsiAndTheFourRequestsInOrder) {
  // Set before the start, because ConnectionStartTime is taken from this clock.
  core.clock.now = {2026, 3, 4, 10, 0, 30};
  Start();
  const auto sent = core.link.TakeSent();
  ASSERT_EQ(sent.size(), 5U);
  const IsiPacket isi = EncodeIsi(61001);
  EXPECT_EQ(sent[0].bytes, Bytes(isi.begin(), isi.end()));
  EXPECT_EQ(sent[1].bytes, Value("SSG", 10));
  EXPECT_EQ(sent[2].bytes, Value("SST", 0));
  EXPECT_EQ(sent[3].bytes, Value("NLI", 500));
  EXPECT_EQ(sent[4].bytes, Value("VER", 0));
  for (const SentDatagram& d : sent)
    EXPECT_EQ(d.port, 61000);
  EXPECT_TRUE(core.link.IsListenerActive());
  EXPECT_TRUE(core.view.TimerEnabled(Timer::tmInsim));
  EXPECT_TRUE(core.view.TimerEnabled(Timer::tmUhrzeit));
  EXPECT_EQ(core.app.context().state.ConnectionStartTime, core.clock.now);
}

TEST_F(ConnectionTest, AnotherPortIsUsedForSendingAndListenedOnPlusOne) {
  core.app.context().state.settings.InsimPort = 29999;
  Start();
  const auto sent = core.link.TakeSent();
  ASSERT_FALSE(sent.empty());
  const IsiPacket isi = EncodeIsi(30000);
  EXPECT_EQ(sent[0].bytes, Bytes(isi.begin(), isi.end()));
  EXPECT_EQ(sent[0].port, 29999);
  // 61001 is listened on whatever the setting; the InSim port plus one, here 30000, joins it. With
  // the default 61000 the two are the same port.
  EXPECT_EQ(core.link.ListenPorts(), (std::vector<std::uint16_t>{61001, 30000}));
}

TEST_F(ConnectionTest, InsimPacketsAreThoseFromThePortTheConnectionSendsTo) {
  core.app.context().state.settings.InsimPort = 29999;
  Start();
  core.link.TakeSent();
  // The same packet is sent twice and only its source port differs. From 61000, the default but
  // not the port in use, it gets no answer; from 29999 its value 5 comes back in the ACK.
  core.Datagram(testing::Packet(sim::PacketKind::CLR, 5), 61000);
  EXPECT_TRUE(core.link.TakeSent().empty());
  core.Datagram(testing::Packet(sim::PacketKind::CLR, 5), 29999);
  const auto sent = core.link.TakeSent();
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0].bytes, Value("ACK", 5));
}

TEST_F(ConnectionTest, StartClearsLastTimeSoAnOlderRecordShowsAgain) {
  Start();
  core.Datagram(testing::Gauge({.time = 5000, .flags = sim::flags::kKmh, .speed = 10}));
  Start();
  // Time 10 lies before the 5000 already seen, so without the reset the record would count as
  // outdated and the caption would stay at 36. 20 m/s times 3.6 is 72, padded to three places.
  core.Datagram(testing::Gauge({.time = 10, .flags = sim::flags::kKmh, .speed = 20}));
  EXPECT_EQ(core.view.Caption(Label::lblSpeedFG), " 72");
}

TEST_F(ConnectionTest, KeepAliveSendsAckZero) {
  core.Tick(Timer::tmInsim);  // disabled before the start: nothing
  EXPECT_TRUE(core.link.TakeSent().empty());
  Start();
  core.link.TakeSent();
  // This packet keeps the period from being a quiet one, which would end with the opening packets
  // following the ACK and break the count of one below.
  core.Datagram(testing::Packet(sim::PacketKind::VER));  // the simulator answers
  core.Tick(Timer::tmInsim);
  const auto sent = core.link.TakeSent();
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0].bytes, Value("ACK", 0));
}

// The ids of the packets sent since the last look.
std::vector<std::string> SentIds(HeadlessCore& core) {
  // The id is the first three bytes of a packet, so each one must be at least that long. Taking
  // the ids also empties the list of sent datagrams.
  std::vector<std::string> ids;
  for (const SentDatagram& d : core.link.TakeSent())
    ids.emplace_back(d.bytes.begin(), d.bytes.begin() + 3);
  return ids;
}

const std::vector<std::string> kOpening = {"ISI", "SSG", "SST", "NLI", "VER"};

TEST(ConnectionListener, APortThatCannotBeBoundIsReportedAndTheOtherListens) {
  for (const std::uint16_t failing : {61001, 30000}) {
    SCOPED_TRACE(failing);
    HeadlessCore core;
    // Any port but 61000 makes the listener use two different ports, so that one can fail while
    // the other still works.
    core.app.context().state.settings.InsimPort = 29999;
    core.link.failing_ports = {failing};
    core.Click(MenuItem::StartconnectiontoLFS1);
    const std::uint16_t listening = failing == 61001 ? 30000 : 61001;
    EXPECT_EQ(core.link.ListenPorts(), std::vector<std::uint16_t>{listening});
    EXPECT_EQ(SentIds(core), kOpening);
    EXPECT_TRUE(core.view.TimerEnabled(Timer::tmUhrzeit));
    const auto lines = core.log.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "message Cannot listen on 127.0.0.1:" + std::to_string(failing) +
                             ": the script made it fail"),
              1);
    // Choosing the menu item again binds the port that failed, and only that one.
    core.Click(MenuItem::StartconnectiontoLFS1);
    // The failure applied to one attempt, so this click succeeds. The new port comes after the one
    // already bound: with 61001 failing first, the list is 30000, 61001.
    EXPECT_EQ(core.link.ListenPorts(), (std::vector<std::uint16_t>{listening, failing}));
  }
}

TEST_F(ConnectionTest, WithNoPortToListenOnEachIsReportedAndNothingIsAsked) {
  core.app.context().state.settings.InsimPort = 29999;
  core.link.failing_ports = {61001, 30000};
  Start();
  EXPECT_FALSE(core.link.IsListenerActive());
  EXPECT_TRUE(core.link.TakeSent().empty());
  EXPECT_TRUE(core.view.TimerEnabled(Timer::tmInsim));  // enabled before the bind
  EXPECT_FALSE(core.view.TimerEnabled(Timer::tmUhrzeit));
  // Comparing the whole log fixes the order of the attempts, 61001 first, and shows that the
  // failed start makes no other platform call.
  EXPECT_EQ(core.log.Take(),
            (std::vector<std::string>{
                "message Cannot listen on 127.0.0.1:61001: the script made it fail",
                "message Cannot listen on 127.0.0.1:30000: the script made it fail"}));
  // The keep-alive goes on, and nothing else: the simulator is never asked to send here.
  core.Tick(Timer::tmInsim);
  core.Tick(Timer::tmInsim);
  EXPECT_EQ(SentIds(core), (std::vector<std::string>{"ACK", "ACK"}));
}

TEST_F(ConnectionTest, AQuietKeepAlivePeriodSendsTheOpeningPacketsAgain) {
  core.clock.now = {2026, 3, 4, 10, 0, 30};
  const LocalTime started = core.clock.now;
  Start();
  core.link.TakeSent();
  core.log.Take();
  // Later than the start, so that a reopening which wrote ConnectionStartTime anew would be
  // noticed at the end. The clock then stands still: a period is what lies between two ticks, not
  // a span of clock time.
  core.clock.now = {2026, 3, 4, 10, 5, 0};
  // An InSim packet in the period: only the keep-alive. Gauge records from another port do not
  // count, the simulator may be back without its InSim session.
  core.Datagram(testing::Packet(sim::PacketKind::VER), 61000);
  core.Tick(Timer::tmInsim);
  EXPECT_EQ(SentIds(core), std::vector<std::string>{"ACK"});
  core.Datagram(testing::Gauge({.time = 10}), 50123);
  core.Tick(Timer::tmInsim);
  // The keep-alive goes out before the five opening packets, six in all.
  std::vector<std::string> reopened = {"ACK"};
  reopened.insert(reopened.end(), kOpening.begin(), kOpening.end());
  EXPECT_EQ(SentIds(core), reopened);
  // Once for each quiet period, until the simulator answers.
  core.Tick(Timer::tmInsim);
  EXPECT_EQ(SentIds(core), reopened);
  core.Datagram(testing::Packet(sim::PacketKind::STA), 61000);
  core.Tick(Timer::tmInsim);
  EXPECT_EQ(SentIds(core), std::vector<std::string>{"ACK"});
  // The connection's time, the windows and the clock timer are left alone.
  EXPECT_EQ(core.app.context().state.ConnectionStartTime, started);
  EXPECT_TRUE(core.log.Take().empty());
}

TEST_F(ConnectionTest, StartBringsTheSimulatorToTheFront) {
  core.Click(MenuItem::Rearangedisplay1);  // docks the strip at y 919
  // Without a simulator window no raise or cursor call is logged, as the other tests' logs show.
  core.desktop.simulator_window = true;
  core.log.Take();
  Start();
  // The cursor goes to the middle of the 1280 wide strip, 640, and 20 above its top edge, 919 - 20
  // = 899.
  EXPECT_EQ(core.log.Take(), (std::vector<std::string>{"raisesim", "cursor 640 899"}));
}

}  // namespace
}  // namespace tachlyn
