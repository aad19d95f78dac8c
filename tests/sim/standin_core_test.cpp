// The stand-in's platform-free core, as both windows use it: where the replies go, the traffic
// and keys their windows list, the light key, and the lines a test reads on standard output.
#include "sim/standin_core.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "link/outgauge_record.h"
#include "link/outgoing_packets.h"
#include "sim/drive_script.h"

namespace tachlyn {
namespace {

using standin::StandinCore;

// A view of the packet, not a copy. A temporary packet may be passed inside a call to Receive,
// since it lives until that whole expression ends; the span must not be kept longer.
template <typename Packet>
std::span<const std::uint8_t> BytesOf(const Packet& packet) {
  return {packet.data(), packet.size()};
}

// Copies the datagram into a record of fixed size, which must be at least as long as the datagram.
OutGaugeRecord Decoded(const standin::Datagram& datagram) {
  OutGaugeRecord record;
  std::copy(datagram.begin(), datagram.end(), record.bytes.begin());
  return record;
}

TEST(StandinCore, RepliesGoToTheReplyPortOrWhereTheIsiCameFrom) {
  struct Case {
    std::uint16_t reply_port;
    std::uint16_t expected;
  };
  // A reply port of 0 in the ISI means the port the ISI came from, here 50123.
  for (const Case c : {Case{61001, 61001}, Case{0, 50123}}) {
    StandinCore core(standin::Options{});
    const auto isi = EncodeIsi(c.reply_port);
    const auto replies = core.Receive(BytesOf(isi), 50123, 0);
    EXPECT_EQ(replies.port, c.expected) << "reply port " << c.reply_port;
    EXPECT_EQ(replies.datagrams.size(), 2U);
    // A later datagram from another port moves nothing.
    EXPECT_EQ(core.Receive(BytesOf(EncodeValuePacket("VER", 0)), 40000, 5).port, c.expected);
  }
}

TEST(StandinCore, TrafficListsNewestFirstAndCountsRepeats) {
  StandinCore core(standin::Options{});
  testing::internal::CaptureStdout();
  for (int i = 0; i < 3; ++i) {
    // Before the ISI a request is listed and printed but gets no reply.
    EXPECT_TRUE(core.Receive(BytesOf(EncodeValuePacket("SST", 0)), 50123, 0).datagrams.empty());
  }
  const auto isi = EncodeIsi(61001);
  (void)core.Receive(BytesOf(isi), 50123, 10);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "insim SST 0\ninsim SST 0\ninsim SST 0\ninsim ISI\n");
  // VER went out before STA, so STA stands first. The three equal requests fold into one line with
  // a count, while standard output above has a line for each.
  EXPECT_EQ(core.Traffic(),
            (std::deque<std::string>{"out STA", "out VER", "in  ISI", "in  SST 0  x3"}));
}

TEST(StandinCore, LightKeySwitchesTheHeadlightsOnceAPressAndEveryKeyIsLogged) {
  StandinCore core(standin::Options{});
  ASSERT_FALSE(Decoded(core.NextGaugeRecord(0)).Has(sim::flags::kHeadlights));
  testing::internal::CaptureStdout();
  // The second argument tells whether this is the light key, the third whether the press is a
  // repeat of a held key.
  core.KeyDown("4", true, false);
  core.KeyDown("4", true, true);  // held down: repeats switch nothing
  core.KeyUp("4");
  core.KeyDown("A", false, false);
  core.CloseRequested();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "key down 4\nkey down 4\nkey up 4\nkey down A\nclose request\n");
  EXPECT_TRUE(core.LightsAlwaysOn());
  EXPECT_TRUE(Decoded(core.NextGaugeRecord(10)).Has(sim::flags::kHeadlights));
  // Unlike the traffic, equal key lines are not folded together. The repeat counts as a press too:
  // 4, 4 again and A make 3.
  EXPECT_EQ(core.Keys(), (std::deque<std::string>{"A down", "4 up", "4 down", "4 down"}));
  EXPECT_EQ(core.KeyPresses(), 3);
  EXPECT_EQ(core.CloseRequests(), 1);

  // A new press after the release switches the lights back.
  core.KeyDown("4", true, false);
  EXPECT_FALSE(core.LightsAlwaysOn());
}

TEST(StandinCore, GaugeRecordTimesRiseEvenWhenTheClockDoesNot) {
  StandinCore core(standin::Options{});
  const auto first = Decoded(core.NextGaugeRecord(500)).Time();
  const auto second = Decoded(core.NextGaugeRecord(500)).Time();
  EXPECT_EQ(first, 500U);
  // The clock still says 500, so the record takes the last time plus one.
  EXPECT_EQ(second, 501U);
  EXPECT_EQ(core.RecordsSent(), 2);
}

}  // namespace
}  // namespace tachlyn
