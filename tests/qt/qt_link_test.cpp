// The UDP endpoints on the loopback interface, for real.
#include "link/qt/qt_link.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "link/linux/loopback_receiver.h"
#include "qt_core.h"

namespace tachlyn {
namespace {

using testing::ProcessEventsUntil;
using Bytes = std::vector<std::uint8_t>;

// The socket is not bound, so the system picks a source port on the first write, and the socket
// closes on return. The result of the write is not checked: a datagram that gets lost shows as a
// wait that times out in the calling test.
void SendTo(std::uint16_t port, const Bytes& bytes) {
  QUdpSocket socket;
  socket.writeDatagram(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qint64>(bytes.size()), QHostAddress(QHostAddress::LocalHost),
                       port);
}

// A port that was free a moment ago.
std::uint16_t FreePort() {
  // Binding to port 0 lets the system choose. The probe closes on return, so the number is free
  // but not reserved.
  QUdpSocket probe;
  probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
  return probe.localPort();
}

// The local address of the UDP socket bound to `port`, as the kernel lists it (hexadecimal, in
// the order of its bytes in memory: 127.0.0.1 is 0100007F); empty when no socket is bound to it.
std::string UdpLocalAddress(int port) {
  std::ifstream table("/proc/net/udp");
  std::string line;
  std::getline(table, line);  // the column heads
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot;
    std::string local;
    fields >> slot >> local;
    const std::size_t colon = local.find(':');
    if (colon != std::string::npos && std::stoi(local.substr(colon + 1), nullptr, 16) == port)
      return local.substr(0, colon);
  }
  return {};
}

// Each test gets its own link, whose receiver copies every datagram out of the span and notes its
// source port at the same index. SetUp runs the port check before the link listens, since the
// check must bind the port itself; if the port stays busy, the test is skipped, not failed.
class QtLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::ListenPortFree()) GTEST_SKIP() << "another program uses 127.0.0.1:61001";
    link.SetReceiver([this](std::span<const std::uint8_t> datagram, std::uint16_t source_port) {
      received.emplace_back(datagram.begin(), datagram.end());
      source_ports.push_back(source_port);
    });
  }
  QtLink link;
  std::vector<Bytes> received;
  std::vector<std::uint16_t> source_ports;
};

TEST_F(QtLinkTest, ListenerHandsOverEveryDatagramOfBothPortsWhole) {
  const std::uint16_t extra = FreePort();
  ASSERT_TRUE(link.ActivateListener(extra).empty());
  EXPECT_TRUE(link.IsListenerActive());
  // The largest datagram there is, and more datagrams than one read takes.
  std::vector<Bytes> sent = {Bytes(92, 7), Bytes{'A', 'C', 'K', 0, 1, 0, 0, 0}, Bytes(1, 9),
                             Bytes(65507, 3)};
  for (std::size_t i = 0; i < 2 * LoopbackReceiver::kBatch + 3; ++i)
    sent.emplace_back(92, static_cast<std::uint8_t>(i));
  for (const Bytes& bytes : sent)
    SendTo(QtLink::kListenPort, bytes);
  SendTo(extra, Bytes{'V', 'E', 'R', 0});
  ASSERT_TRUE(ProcessEventsUntil([this, &sent] { return received.size() == sent.size() + 1; }));
  // In order per port; the two ports take turns.
  const Bytes from_extra = {'V', 'E', 'R', 0};
  const auto extra_at = std::find(received.begin(), received.end(), from_extra);
  ASSERT_NE(extra_at, received.end());
  received.erase(extra_at);
  EXPECT_EQ(received, sent);

  link.DeactivateListener();
  EXPECT_FALSE(link.IsListenerActive());
  QUdpSocket again;  // the port is free once more
  EXPECT_TRUE(again.bind(QHostAddress(QHostAddress::LocalHost), QtLink::kListenPort));
}

TEST_F(QtLinkTest, ReceiverLearnsThePortEachDatagramCameFrom) {
  ASSERT_TRUE(link.ActivateListener(0).empty());
  QUdpSocket simulator;
  ASSERT_TRUE(simulator.bind(QHostAddress(QHostAddress::LocalHost), 0));
  // The length of 4 includes the literal's terminating zero.
  simulator.writeDatagram("VER", 4, QHostAddress(QHostAddress::LocalHost), QtLink::kListenPort);
  ASSERT_TRUE(ProcessEventsUntil([this] { return !received.empty(); }));
  // The simulator's socket is still open here, so its port is the one the datagram was sent from.
  EXPECT_EQ(source_ports, std::vector<std::uint16_t>{simulator.localPort()});
}

// For the measurement of the time from datagram to pixel: the kernel's time of arrival of each
// datagram, told before the datagram is handed over.
TEST_F(QtLinkTest, ObserverLearnsWhenEachDatagramReachedTheSocket) {
  // Arrival times are compared with this clock, so they must be wall-clock nanoseconds since the
  // Unix epoch.
  const auto now_ns = [] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  std::vector<std::pair<std::int64_t, std::size_t>> arrivals;
  link.ObserveArrivals([&](std::int64_t arrival_ns, std::size_t size) {
    // Both counts are 0 at the first call and 1 at the second. Had the datagram been handed over
    // first, received would be one ahead.
    EXPECT_EQ(received.size(), arrivals.size());  // not handed over yet
    arrivals.emplace_back(arrival_ns, size);
  });
  ASSERT_TRUE(link.ActivateListener(0).empty());
  const std::int64_t before = now_ns();
  SendTo(QtLink::kListenPort, Bytes(92, 1));
  SendTo(QtLink::kListenPort, Bytes(4, 2));
  ASSERT_TRUE(ProcessEventsUntil([this] { return received.size() == 2; }));
  const std::int64_t after = now_ns();
  ASSERT_EQ(arrivals.size(), 2U);
  EXPECT_EQ(arrivals[0].second, 92U);
  EXPECT_EQ(arrivals[1].second, 4U);
  for (const auto& [arrival, size] : arrivals) {
    EXPECT_GE(arrival, before);
    EXPECT_LE(arrival, after);
  }
  EXPECT_LE(arrivals[0].first, arrivals[1].first);
}

TEST_F(QtLinkTest, APortThatCannotBeBoundDoesNotKeepTheOtherFromListening) {
  // Held by pointer so that the port can be released in the middle of the test.
  auto occupier = std::make_unique<QUdpSocket>();
  ASSERT_TRUE(occupier->bind(QHostAddress(QHostAddress::LocalHost), QtLink::kListenPort));
  const std::uint16_t extra = FreePort();
  const auto failures = link.ActivateListener(extra);
  ASSERT_EQ(failures.size(), 1U);
  EXPECT_NE(failures[0].find("127.0.0.1:61001"), std::string::npos) << failures[0];
  EXPECT_NE(failures[0].find("in use"), std::string::npos) << failures[0];
  // One bound port is enough for the listener to count as active.
  EXPECT_TRUE(link.IsListenerActive());
  SendTo(extra, Bytes{'S', 'T', 'A', 0});
  ASSERT_TRUE(ProcessEventsUntil([this] { return received.size() == 1; }));

  // Once the port is free, the next activation binds it and leaves the other as it is.
  occupier.reset();
  EXPECT_TRUE(link.ActivateListener(extra).empty());
  SendTo(QtLink::kListenPort, Bytes(92, 1));
  SendTo(extra, Bytes{'V', 'E', 'R', 0});
  // One datagram from before the second activation and one for each port after it.
  ASSERT_TRUE(ProcessEventsUntil([this] { return received.size() == 3; }));
}

TEST_F(QtLinkTest, HandlerMayCloseTheListenerWhileDatagramsWait) {
  link.SetReceiver([this](std::span<const std::uint8_t> datagram, std::uint16_t /*source_port*/) {
    received.emplace_back(datagram.begin(), datagram.end());
    link.DeactivateListener();
  });
  ASSERT_TRUE(link.ActivateListener(0).empty());
  // Both datagrams are sent before events run, so the second is already waiting when the handler
  // closes the listener during the first.
  SendTo(QtLink::kListenPort, Bytes(4, 1));
  SendTo(QtLink::kListenPort, Bytes(4, 2));
  ASSERT_TRUE(ProcessEventsUntil([this] { return !received.empty(); }));
  // Events keep running for 50 ms, giving a second delivery the time to show itself if closing did
  // not stop it.
  QTest::qWait(50);
  EXPECT_EQ(received.size(), 1U);
  EXPECT_FALSE(link.IsListenerActive());
}

TEST_F(QtLinkTest, SenderIsOnTheLoopbackAndActiveFromTheFirstSendUntilDeactivated) {
  QUdpSocket simulator;
  ASSERT_TRUE(simulator.bind(QHostAddress(QHostAddress::LocalHost), 0));
  EXPECT_FALSE(link.IsSenderActive());
  const Bytes packet = {'I', 'S', 'I', 0, 1, 2};
  link.Send(packet, simulator.localPort());
  EXPECT_TRUE(link.IsSenderActive());
  ASSERT_TRUE(ProcessEventsUntil([&simulator] { return simulator.hasPendingDatagrams(); }));
  const QNetworkDatagram datagram = simulator.receiveDatagram();
  const QByteArray data = datagram.data();
  EXPECT_EQ(Bytes(data.begin(), data.end()), packet);
  // The sender is bound to the loopback address, not to every address.
  EXPECT_EQ(UdpLocalAddress(datagram.senderPort()), "0100007F");
  link.DeactivateSender();
  EXPECT_FALSE(link.IsSenderActive());
}

}  // namespace
}  // namespace tachlyn
