// The stand-in's answers to the dashboard's InSim packets, decoded with the dashboard's layouts.
#include "sim/insim_responder.h"

#include <gtest/gtest.h>

#include "link/insim_packets.h"
#include "link/outgoing_packets.h"
#include "support/datagrams.h"

namespace tachlyn {
namespace {

using standin::Datagram;
using standin::InsimResponder;
using standin::Scenario;
using testing::Value;

// The three-letter id at the start of a packet. The view points into the datagram, so it holds no
// longer than the datagram does.
std::string_view IdOf(const Datagram& datagram) {
  return {reinterpret_cast<const char*>(datagram.data()), 3};
}

std::vector<std::string_view> Ids(const std::vector<Datagram>& datagrams) {
  std::vector<std::string_view> ids;
  // By reference: with a copy, the views would point into a datagram gone at the end of its turn.
  for (const Datagram& d : datagrams)
    ids.push_back(IdOf(d));
  return ids;
}

// Time of the first restart, from which the results are empty again. Callers subtract from it to
// get a moment when the race is over, so 0 is no usable answer: 0 - 1 wraps to 4294967295.
std::uint32_t FirstRestart() {
  for (const standin::RaceEvent& e : standin::RaceEventsBetween(0, 1000000)) {
    if (e.kind == standin::RaceEvent::Kind::Restart) return e.at_ms;
  }
  return 0;
}

class InsimResponderTest : public ::testing::Test {
 protected:
  // Sends the ISI, which the responder must have before it answers anything else. The reply port
  // in it is the one that ReplyPort() gives back.
  std::vector<Datagram> Open(std::uint32_t at_ms = 5000) {
    const IsiPacket isi = EncodeIsi(sim::kListenPort);
    return responder.Receive(isi, at_ms);
  }
  std::vector<Datagram> Request(std::string_view id, std::uint32_t value, std::uint32_t at_ms) {
    return responder.Receive(Value(id, value), at_ms);
  }

  InsimResponder responder{Scenario::All};
};

TEST_F(InsimResponderTest, IsiIsAnsweredWithVersionAndStateAtTheReplyPort) {
  EXPECT_TRUE(Request("SST", 0, 100).empty());  // nothing is answered before the ISI
  const auto answer = Open();
  // ASSERT, since the packets are then decoded by position: VER at 0, STA at 1.
  ASSERT_EQ(Ids(answer), (std::vector<std::string_view>{"VER", "STA"}));
  EXPECT_TRUE(responder.Connected());
  EXPECT_EQ(responder.ReplyPort(), sim::kListenPort);

  const VerPacket ver = VerPacket::Decode(answer[0]);
  EXPECT_EQ(ver.Version.Text(), standin::kVersion);
  EXPECT_EQ(ver.Product.Text(), standin::kProduct);
  const StaPacket sta = StaPacket::Decode(answer[1]);
  EXPECT_TRUE(sta.InSession());
  EXPECT_EQ(sta.Track.Text(), standin::kTrack);
  EXPECT_EQ(sta.PlayerTotal, standin::kDrivers.size());
  EXPECT_EQ(sta.ViewedPlayer, standin::kViewedPlayer);
  EXPECT_EQ(sta.RaceMode, 0);
}

TEST_F(InsimResponderTest, RequestsAreAnsweredWithThePacketsAskedFor) {
  Open();
  const std::uint32_t race_over = FirstRestart() - 1;  // all have finished, not yet restarted
  struct Case {
    std::string_view id;
    std::uint32_t value;
    std::vector<std::string_view> answer;
  };
  // Indexes count from 0, so NPL 5 and RES 5 ask past the last of five drivers and get nothing.
  // SSG and NLI set a value without a reply, ACK gets none, and an unknown id is ignored.
  const Case cases[] = {
      {"NPL", 1, {"NPL"}}, {"NPL", 5, {}},      {"RES", 0, {"RES"}}, {"RES", 5, {}},
      {"SST", 0, {"STA"}}, {"VER", 0, {"VER"}}, {"SSG", 10, {}},     {"NLI", 500, {}},
      {"ACK", 0, {}},      {"XYZ", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.value));
    EXPECT_EQ(Ids(Request(c.id, c.value, race_over)), c.answer);
  }
  // Left over from the SSG 10 case in the table.
  EXPECT_EQ(responder.GaugeRequest(), 10U);

  const NplPacket npl = NplPacket::Decode(Request("NPL", 3, race_over).at(0));
  EXPECT_EQ(npl.PlayerIndex, 3);
  EXPECT_EQ(npl.PlayerId, standin::kDrivers[3].player_id);
  EXPECT_EQ(npl.PlayerName, NameOf(standin::kDrivers[3].player_name));
  EXPECT_NE(npl.Ack, 0);

  const auto rows = standin::ResultsAt(race_over);
  ASSERT_EQ(rows.size(), standin::kDrivers.size());
  const ResPacket res = ResPacket::Decode(Request("RES", 4, race_over).at(0));
  EXPECT_EQ(res.ResultIndex, 4);
  EXPECT_EQ(res.UserName, NameOf(standin::kDrivers[rows[4].player_index].user_name));
  EXPECT_EQ(res.Laps, 3);
  EXPECT_NE(res.ResultTime, NoTime);
  // Two packets from one responder must not share an Ack.
  EXPECT_NE(res.Ack, NplPacket::Decode(Request("NPL", 0, race_over).at(0)).Ack);
}

TEST_F(InsimResponderTest, NodePositionsComeAtTheRequestedInterval) {
  Open(1000);
  const auto count_nlp = [](const std::vector<Datagram>& datagrams) {
    return std::count_if(datagrams.begin(), datagrams.end(),
                         [](const Datagram& d) { return IdOf(d) == "NLP"; });
  };
  EXPECT_EQ(count_nlp(responder.Advance(2000)), 0);  // none until asked for
  // The interval counts from this request: 100 ms steps from 2000 give ten packets by 3000, the
  // end included.
  EXPECT_TRUE(Request("NLI", 100, 2000).empty());
  std::size_t nlp = 0;
  for (std::uint32_t ms = 2010; ms <= 3000; ms += 10)
    nlp += count_nlp(responder.Advance(ms));
  EXPECT_EQ(nlp, 10U);
  EXPECT_TRUE(Request("NLI", 0, 3000).empty());
  EXPECT_EQ(count_nlp(responder.Advance(4000)), 0);
}

TEST_F(InsimResponderTest, AcksAndKeepAlivesAreCountedApart) {
  Open();
  (void)Request("ACK", 0, 6000);
  (void)Request("ACK", 7, 6000);
  (void)Request("ACK", 8, 6000);
  // An ACK with value 0 is a keep-alive; those with 7 and 8 answer packets.
  EXPECT_EQ(responder.KeepAlivesReceived(), 1);
  EXPECT_EQ(responder.AcksReceived(), 2);
}

TEST_F(InsimResponderTest, IscEndsTheSession) {
  Open(1000);
  (void)Request("NLI", 100, 1000);
  // Shows that packets were flowing, so that the silence after the ISC means something.
  EXPECT_FALSE(responder.Advance(30000).empty());
  (void)Request("ISC", 0, 30000);
  EXPECT_FALSE(responder.Connected());
  EXPECT_TRUE(responder.Advance(60000).empty());
  EXPECT_TRUE(Request("SST", 0, 60000).empty());
  // A new ISI opens it again, with no burst of what was missed.
  EXPECT_EQ(Open(70000).size(), 2U);
  // Only 100 ms have passed since the new ISI; the events between 30000 and 70000 must not be made
  // up for.
  EXPECT_LE(responder.Advance(70100).size(), 3U);
}

TEST_F(InsimResponderTest, WithoutARaceTheSimulatorIsNotInASession) {
  InsimResponder drive_only{Scenario::Drive};
  const IsiPacket isi = EncodeIsi(sim::kListenPort);
  const auto answer = drive_only.Receive(isi, 1000);
  ASSERT_EQ(answer.size(), 2U);
  EXPECT_FALSE(StaPacket::Decode(answer[1]).InSession());
  EXPECT_TRUE(drive_only.Receive(Value("NPL", 0), 1000).empty());
  (void)drive_only.Receive(Value("NLI", 100), 1000);
  // Although an interval was asked for, a minute passes without a position or a race event.
  EXPECT_TRUE(drive_only.Advance(60000).empty());
}

TEST(InsimResponderHeld, AHeldMomentSendsNoEventsOnlyThatMomentsPositions) {
  const std::uint32_t moment = FirstRestart() - 1000;
  // The race clock is held at this moment; the times given to Advance pace the packets but do not
  // move the race.
  InsimResponder held{Scenario::All, standin::ScriptClock{moment}};
  (void)held.Receive(EncodeIsi(sim::kListenPort), 0);
  (void)held.Receive(Value("NLI", 500), 0);
  std::vector<Datagram> sent;
  for (std::uint32_t ms = 10; ms <= 20000; ms += 10) {
    for (Datagram& d : held.Advance(ms))
      sent.push_back(std::move(d));
  }
  // An interval of 500 ms over 20000 ms gives 20000 / 500 = 40 packets; a single race event among
  // them would make it 41.
  ASSERT_EQ(sent.size(), 40U);
  for (const Datagram& d : sent)
    EXPECT_EQ(d, standin::NodeLapPacket(moment));
  // The state too is answered from the held moment, a second before the restart, when the results
  // are complete.
  EXPECT_EQ(StaPacket::Decode(held.Receive(Value("SST", 0), 20000).at(0)).ResultTotal,
            standin::kDrivers.size());
}

}  // namespace
}  // namespace tachlyn
