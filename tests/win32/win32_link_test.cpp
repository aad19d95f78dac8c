// The Link port on Winsock over the real loopback interface: ports 61000 and 61001, so run these
// under the UDP lock shared with the other programs that use them.
#include "link/win32/win32_link.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "link/win32/udp_endpoint.h"
#include "win32/message_loop.h"

namespace tachlyn {
namespace {

using testing::RunMessagesFor;
using testing::RunMessagesUntil;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kListenPort = 61001;
constexpr std::uint16_t kInsimPort = 61000;

struct Arrival {
  Bytes datagram;
  std::uint16_t source_port;
  friend bool operator==(const Arrival&, const Arrival&) = default;
};

class Win32LinkTest : public ::testing::Test {
 protected:
  Win32LinkTest() {
    link.SetReceiver([this](std::span<const std::uint8_t> datagram, std::uint16_t source_port) {
      arrivals.push_back({{datagram.begin(), datagram.end()}, source_port});
      if (on_arrival) on_arrival();
    });
  }

  [[nodiscard]] std::vector<Bytes> ArrivedDatagrams() const {
    std::vector<Bytes> datagrams;
    for (const Arrival& arrival : arrivals)
      datagrams.push_back(arrival.datagram);
    return datagrams;
  }

  bool WaitForArrivals(std::size_t count) {
    return RunMessagesUntil([&] { return arrivals.size() >= count; });
  }

  Win32Link link;
  std::vector<Arrival> arrivals;
  std::function<void()> on_arrival;
  win32::UdpEndpoint peer;  // the simulator's side
};

TEST_F(Win32LinkTest, ListenerHandsOnEveryDatagramWithItsSourcePort) {
  ASSERT_EQ(link.ActivateListener(0), std::vector<std::string>{});
  ASSERT_TRUE(link.IsListenerActive());
  // A gauge record's size, a short InSim packet, and an empty datagram.
  const std::vector<Bytes> sent = {Bytes(92, 0x5A), Bytes{'V', 'E', 'R', 0, 1, 2}, Bytes{}};
  for (const Bytes& datagram : sent)
    ASSERT_TRUE(peer.Send(datagram, kListenPort));
  const std::uint16_t source = peer.LocalPort();
  ASSERT_NE(source, 0);

  ASSERT_TRUE(WaitForArrivals(sent.size()));
  EXPECT_EQ(arrivals,
            (std::vector<Arrival>{{sent[0], source}, {sent[1], source}, {sent[2], source}}));

  link.DeactivateListener();
  EXPECT_FALSE(link.IsListenerActive());
  // The port is free again at once.
  EXPECT_EQ(peer.Bind(kListenPort).error(), "");
}

TEST_F(Win32LinkTest, APortTakenFailsWhileTheOtherListens) {
  win32::UdpEndpoint blocker;
  ASSERT_EQ(blocker.Bind(kListenPort).error(), "");

  const std::vector<std::string> failures = link.ActivateListener(kInsimPort);
  ASSERT_EQ(failures.size(), 1U);
  EXPECT_TRUE(failures[0].starts_with("Cannot listen on 127.0.0.1:61001: ")) << failures[0];
  EXPECT_GT(failures[0].size(), std::string("Cannot listen on 127.0.0.1:61001: ").size());
  EXPECT_TRUE(link.IsListenerActive());
  ASSERT_TRUE(peer.Send(Bytes{1, 2, 3}, kInsimPort));
  ASSERT_TRUE(WaitForArrivals(1));
  EXPECT_EQ(arrivals[0], (Arrival{{1, 2, 3}, peer.LocalPort()}));

  // Once the port is free, activating again binds it and leaves the bound one as it is.
  blocker.Close();
  EXPECT_EQ(link.ActivateListener(kInsimPort), std::vector<std::string>{});
  ASSERT_TRUE(peer.Send(Bytes{4}, kListenPort));
  ASSERT_TRUE(peer.Send(Bytes{5}, kInsimPort));
  ASSERT_TRUE(WaitForArrivals(3));
  EXPECT_EQ(arrivals.size(), 3U);
}

TEST_F(Win32LinkTest, SenderComesIntoBeingWithItsFirstSend) {
  Bytes received;
  std::uint16_t source = 0;
  ASSERT_EQ(peer.Bind(kInsimPort).error(), "");
  peer.Listen([&](std::span<const std::uint8_t> datagram, std::uint16_t source_port) {
    received.assign(datagram.begin(), datagram.end());
    source = source_port;
  });

  EXPECT_FALSE(link.IsSenderActive());
  link.Send(Bytes{'I', 'S', 'I', 0}, kInsimPort);
  EXPECT_TRUE(link.IsSenderActive());
  ASSERT_TRUE(RunMessagesUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received, (Bytes{'I', 'S', 'I', 0}));
  EXPECT_NE(source, 0);
  EXPECT_NE(source, kInsimPort);

  link.DeactivateSender();
  EXPECT_FALSE(link.IsSenderActive());
  received.clear();
  link.Send(Bytes{'A', 'C', 'K', 0}, kInsimPort);
  EXPECT_TRUE(link.IsSenderActive());
  ASSERT_TRUE(RunMessagesUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received, (Bytes{'A', 'C', 'K', 0}));
}

// The handler of a datagram closes the connection: the datagrams behind it are not handed on.
TEST_F(Win32LinkTest, ListenerClosedByItsHandlerHandsOnNothingMore) {
  ASSERT_EQ(link.ActivateListener(kInsimPort), std::vector<std::string>{});
  on_arrival = [this] { link.DeactivateListener(); };
  for (std::uint8_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(peer.Send(Bytes{i}, kListenPort));
    ASSERT_TRUE(peer.Send(Bytes{i}, kInsimPort));
  }
  ASSERT_TRUE(WaitForArrivals(1));
  RunMessagesFor(std::chrono::milliseconds(300));
  EXPECT_EQ(arrivals.size(), 1U);
  EXPECT_FALSE(link.IsListenerActive());
}

// A handler that lets the message loop run (as the shutdown does) gets no datagram inside its own
// call: the ones that arrive meanwhile follow, in order, once it has returned.
TEST_F(Win32LinkTest, HandlerThatRunsTheMessageLoopGetsNoDatagramInsideIt) {
  ASSERT_EQ(link.ActivateListener(0), std::vector<std::string>{});
  int depth = 0;
  int deepest = 0;
  on_arrival = [&] {
    deepest = std::max(deepest, ++depth);
    if (arrivals.size() == 1) {
      for (std::uint8_t i = 1; i < 4; ++i)
        peer.Send(Bytes{i}, kListenPort);
      RunMessagesFor(std::chrono::milliseconds(200));
    }
    --depth;
  };
  ASSERT_TRUE(peer.Send(Bytes{0}, kListenPort));
  ASSERT_TRUE(WaitForArrivals(4));
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(ArrivedDatagrams(), (std::vector<Bytes>{{0}, {1}, {2}, {3}}));
}

// Once a listener has been read when told of, the program's loop polls it: Winsock tells of no
// datagram, a poll reads all that wait, in order, and a poll that finds none has Winsock tell
// again. Stopping the polls has Winsock tell at once of the datagrams waiting already.
TEST_F(Win32LinkTest, APolledListenerIsReadWholeByEachPollAndToldOfAgainWhenIdle) {
  ASSERT_EQ(link.ActivateListener(kInsimPort), std::vector<std::string>{});
  ASSERT_TRUE(peer.Send(Bytes{0}, kListenPort));
  ASSERT_TRUE(WaitForArrivals(1));
  EXPECT_FALSE(link.Polling());
  link.PollWhatWasRead();
  ASSERT_TRUE(link.Polling());

  for (std::uint8_t i = 1; i < 4; ++i)
    ASSERT_TRUE(peer.Send(Bytes{i}, kListenPort));
  RunMessagesFor(std::chrono::milliseconds(200));
  EXPECT_EQ(arrivals.size(), 1U) << "told of while polled";
  link.Poll();
  ASSERT_EQ(arrivals.size(), 4U);
  EXPECT_EQ(arrivals.back(), (Arrival{{3}, peer.LocalPort()}));
  EXPECT_TRUE(link.Polling());

  link.Poll();  // nothing waits
  EXPECT_FALSE(link.Polling());
  ASSERT_TRUE(peer.Send(Bytes{4}, kListenPort));
  ASSERT_TRUE(WaitForArrivals(5));

  link.PollWhatWasRead();
  ASSERT_TRUE(link.Polling());
  ASSERT_TRUE(peer.Send(Bytes{5}, kListenPort));
  RunMessagesFor(std::chrono::milliseconds(100));
  link.StopPolling();
  EXPECT_FALSE(link.Polling());
  ASSERT_TRUE(WaitForArrivals(6));
  EXPECT_EQ(arrivals.back(), (Arrival{{5}, peer.LocalPort()}));
}

// A poll asks the socket before each further read, and the question counts no empty datagram:
// the empty one is read in its turn all the same, by the next poll at the latest.
TEST_F(Win32LinkTest, PollsReadAnEmptyDatagramInItsTurn) {
  ASSERT_EQ(link.ActivateListener(0), std::vector<std::string>{});
  ASSERT_TRUE(peer.Send(Bytes{0}, kListenPort));
  ASSERT_TRUE(WaitForArrivals(1));
  link.PollWhatWasRead();
  for (const Bytes& datagram : {Bytes{1}, Bytes{}, Bytes{2}})
    ASSERT_TRUE(peer.Send(datagram, kListenPort));
  RunMessagesFor(std::chrono::milliseconds(100));
  for (int poll = 0; poll < 3 && arrivals.size() < 4; ++poll)
    link.Poll();
  EXPECT_EQ(ArrivedDatagrams(), (std::vector<Bytes>{{0}, {1}, {}, {2}}));
}

// A handler that closes the connection inside a poll ends the poll: nothing more is handed on.
TEST_F(Win32LinkTest, AListenerClosedInsideAPollHandsOnNothingMore) {
  ASSERT_EQ(link.ActivateListener(kInsimPort), std::vector<std::string>{});
  ASSERT_TRUE(peer.Send(Bytes{0}, kListenPort));
  ASSERT_TRUE(WaitForArrivals(1));
  link.PollWhatWasRead();
  for (std::uint8_t i = 1; i < 4; ++i)
    ASSERT_TRUE(peer.Send(Bytes{i}, kListenPort));
  RunMessagesFor(std::chrono::milliseconds(100));
  on_arrival = [this] { link.DeactivateListener(); };
  link.Poll();
  EXPECT_EQ(arrivals.size(), 2U);
  EXPECT_FALSE(link.Polling());
  EXPECT_FALSE(link.IsListenerActive());
}

}  // namespace
}  // namespace tachlyn
