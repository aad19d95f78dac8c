// The stand-in's sockets over real loopback UDP: the InSim answers at the reply port, node
// positions at the requested interval, the end of the session, and the stream of gauge records.
#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>
#include <algorithm>

#include "link/insim_packets.h"
#include "link/outgauge_record.h"
#include "link/outgoing_packets.h"
#include "link/wire.h"
#include "sim/standin_link.h"
#include "sim/today_packets.h"

namespace tachlyn {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A loopback socket on an ephemeral port that keeps what it receives.
class Receiver {
 public:
  // Binding to port 0 lets the system choose a free port, which Port() then reports. The handler
  // captures this, so it relies on the receiver staying where it was constructed.
  Receiver() {
    EXPECT_TRUE(socket.bind(QHostAddress::LocalHost, 0));
    QObject::connect(&socket, &QUdpSocket::readyRead, [this] {
      // One readyRead can stand for several datagrams, so the loop drains the socket; datagrams
      // left unread would hold back later signals.
      while (socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket.receiveDatagram();
        const QByteArray data = datagram.data();
        received.emplace_back(data.begin(), data.end());
        // Grows in step with received, but the tests clear only received, so this list goes on
        // covering every datagram since construction and the indexes no longer match after a
        // clear.
        source_ports.push_back(static_cast<quint16>(datagram.senderPort()));
      }
    });
  }
  [[nodiscard]] quint16 Port() const { return socket.localPort(); }
  // Sends from the receiving socket itself, so the datagram's source port equals Port().
  void Send(const auto& packet, quint16 port) {
    socket.writeDatagram(reinterpret_cast<const char*>(packet.data()),
                         static_cast<qint64>(packet.size()), QHostAddress::LocalHost, port);
  }
  // Reads the first three bytes of each datagram as its id, which suits the old protocol's packets
  // and needs datagrams at least that long.
  [[nodiscard]] std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const Bytes& b : received)
      ids.emplace_back(reinterpret_cast<const char*>(b.data()), 3);
    return ids;
  }

  QUdpSocket socket;
  std::vector<Bytes> received;
  std::vector<quint16> source_ports;
};

// The probe closes on return, which releases the port so that the link can bind it afterwards.
quint16 FreePort() {
  QUdpSocket probe;
  probe.bind(QHostAddress::LocalHost, 0);
  return probe.localPort();
}

std::size_t Count(const Receiver& r, const std::string& id) {
  const auto ids = r.Ids();
  return static_cast<std::size_t>(std::count(ids.begin(), ids.end(), id));
}

class StandinUdpTest : public ::testing::Test {
 protected:
  // Runs before each test body, so a test can still change options before it constructs its
  // StandinLink from them.
  StandinUdpTest() {
    options.insim_port = FreePort();
    options.gauge_port = gauges.Port();
  }
  // Dereferences insim_port, so it must not be called once a test has reset that option.
  void Send(std::string_view id, std::uint32_t value) {
    dashboard.Send(EncodeValuePacket(id, value), *options.insim_port);
  }

  Receiver dashboard;  // InSim replies
  Receiver gauges;
  standin::Options options;
};

TEST_F(StandinUdpTest, AnswersTheInsimSessionAtTheReplyPort) {
  standin::StandinLink link(options);
  ASSERT_TRUE(link.InsimPort().ok()) << link.InsimPort().error();

  Send("SST", 0);  // before the ISI: ignored
  dashboard.Send(EncodeIsi(dashboard.Port()), *options.insim_port);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard.received.size() >= 2; }));
  EXPECT_EQ(dashboard.Ids(), (std::vector<std::string>{"VER", "STA"}));

  // Emptied so that the next wait counts only the answers to the three requests below.
  dashboard.received.clear();
  Send("NPL", 1);
  Send("SST", 0);
  Send("VER", 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard.received.size() >= 3; }));
  EXPECT_EQ(dashboard.Ids(), (std::vector<std::string>{"NPL", "STA", "VER"}));
  // The value sent with the NPL request, 1, comes back as the player index.
  EXPECT_EQ(NplPacket::Decode(dashboard.received[0]).PlayerIndex, 1);
  // Every answer comes from the InSim port, as a UDP server's answers do.
  EXPECT_TRUE(std::ranges::all_of(dashboard.source_ports,
                                  [this](quint16 port) { return port == *options.insim_port; }));

  // Asks for node positions every 50 ms. Only NLP packets are counted, so other traffic cannot
  // satisfy the wait.
  Send("NLI", 50);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Count(dashboard, "NLP") >= 3; }));

  Send("ISC", 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !link.insim().Connected(); }));
  // Cleared only after the session has ended, since node positions may still arrive until then.
  // The 300 ms of silence that follow span six of the 50 ms intervals.
  dashboard.received.clear();
  QTest::qWait(300);
  EXPECT_TRUE(dashboard.received.empty());
}

TEST_F(StandinUdpTest, SendsRisingGaugeRecordsOfNinetyTwoBytesFromASocketOfTheirOwn) {
  // At 100 records a second, ten records take about a tenth of a second, well within the wait.
  options.rate = 100;
  standin::StandinLink link(options);
  ASSERT_TRUE(QTest::qWaitFor([&] { return gauges.received.size() >= 10; }));
  EXPECT_TRUE(std::ranges::none_of(gauges.source_ports,
                                   [this](quint16 port) { return port == *options.insim_port; }));
  // Starting from 0 with a strict comparison means that even the first record needs a time above
  // zero, and a repeated time fails.
  std::uint32_t last = 0;
  for (const Bytes& datagram : gauges.received) {
    // Asserted before the copy, because std::copy does not check whether record.bytes has room.
    ASSERT_EQ(datagram.size(), sim::kGaugeRecordSize);
    OutGaugeRecord record;
    std::copy(datagram.begin(), datagram.end(), record.bytes.begin());
    EXPECT_GT(record.Time(), last);
    last = record.Time();
    EXPECT_FALSE(record.CarName().empty());
  }
}

TEST_F(StandinUdpTest, InTodaysProtocolAnswersTodaysPacketsAndSendsTodaysRecords) {
  namespace today = standin::today;
  options.protocol = standin::Protocol::Today;
  options.outgauge_id = 4711;
  standin::StandinLink link(options);

  dashboard.Send(EncodeIsi(dashboard.Port()), *options.insim_port);  // the old one: ignored
  standin::Datagram isi(today::layout::length::kIsi);
  // The size byte counts units of four bytes, not single bytes.
  isi[0] = today::layout::length::kIsi / 4;
  isi[1] = static_cast<std::uint8_t>(today::Type::ISI);
  // Bytes that carry a request number are echoed: this 1 is expected back in the VER, and the 2
  // sent with the NPL request in byte 2 of each NPL.
  isi[2] = 1;
  wire::PutU16(isi, 4, dashboard.Port());
  dashboard.Send(isi, *options.insim_port);
  dashboard.Send(today::EncodeTiny(today::Tiny::NPL, 2), *options.insim_port);
  // Six datagrams are one VER and at least five NPL answers to the single request. An answer to
  // the old ISI would break the exact sequence checked below.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard.received.size() >= 6; }));
  EXPECT_EQ(dashboard.received[0], today::EncodeVer(1));
  for (std::size_t i = 1; i < dashboard.received.size(); ++i) {
    EXPECT_EQ(dashboard.received[i][1], static_cast<std::uint8_t>(today::Type::NPL));
    EXPECT_EQ(dashboard.received[i][2], 2);
  }
  EXPECT_TRUE(std::ranges::all_of(dashboard.source_ports,
                                  [this](quint16 port) { return port == *options.insim_port; }));

  ASSERT_TRUE(QTest::qWaitFor([&] { return !gauges.received.empty(); }));
  const Bytes& record = gauges.received.front();
  ASSERT_EQ(record.size(), today::layout::gauge::kLengthWithId);
  EXPECT_EQ(record[11], standin::kDrivers[standin::kViewedPlayer].player_id);
  // The id occupies bytes 92 to 95, directly behind the 92 bytes that make up a record without it.
  EXPECT_EQ(wire::U32(record, 92), 4711U);
}

TEST_F(StandinUdpTest, WithoutAnInsimPortOnlyGaugesAreSent) {
  options.insim_port.reset();
  standin::StandinLink link(options);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !gauges.received.empty(); }));
  // A port that was never asked for counts as success, not as a failed bind.
  EXPECT_TRUE(link.InsimPort().ok());
}

}  // namespace
}  // namespace tachlyn
