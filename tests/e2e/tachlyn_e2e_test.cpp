// The dashboard as the tachlyn program builds it, fed by a simulator's datagrams over real UDP:
// the connection is started from the popup menu, gauge records arrive on 127.0.0.1:61001 and
// the window shows them; closing the window runs the shutdown.
#include <gtest/gtest.h>

#include <QAction>
#include <QNetworkDatagram>
#include <QTest>
#include <QTimer>

#include "dashboard/qt/dash_gauge.h"
#include "dashboard/qt/dash_label.h"
#include "dashboard/qt/dash_picture.h"
#include "dashboard/qt/qt_text.h"
#include "link/simulator.h"
#include "qt_core.h"
#include "support/datagrams.h"

namespace tachlyn {
namespace {

using testing::Bytes;
using testing::ProcessEventsUntil;

// The simulator's end: its InSim port, with the reply port above it free too.
class Simulator {
 public:
  Simulator() {
    do {
      socket_ = std::make_unique<QUdpSocket>();
      socket_->bind(QHostAddress(QHostAddress::LocalHost), 0, QUdpSocket::DontShareAddress);
    } while (!ReplyPortFree());
  }
  [[nodiscard]] std::uint16_t InsimPort() const { return socket_->localPort(); }

  void SendToDashboard(const Bytes& bytes) {
    socket_->writeDatagram(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<qint64>(bytes.size()), QHostAddress(QHostAddress::LocalHost),
                           QtLink::kListenPort);
  }
  // The ids of the packets received so far ("ISI", "SSG", ...).
  std::vector<std::string> Received() {
    while (socket_->hasPendingDatagrams()) {
      received_.push_back(socket_->receiveDatagram().data().left(3).toStdString());
    }
    return received_;
  }

 private:
  [[nodiscard]] bool ReplyPortFree() const {
    QUdpSocket probe;
    return probe.bind(QHostAddress(QHostAddress::LocalHost), socket_->localPort() + 1,
                      QUdpSocket::DontShareAddress);
  }
  std::unique_ptr<QUdpSocket> socket_;
  std::vector<std::string> received_;
};

class TachlynTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::ListenPortFree()) GTEST_SKIP() << "another program uses 127.0.0.1:61001";
    core.app.FormCreate();
    core.app.context().state.settings.InsimPort = simulator.InsimPort();
    core.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&core.window));
  }

  QString Caption(std::string_view name) { return Widget<DashLabel>(name).text(); }
  bool Shown(std::string_view name) { return !Widget<DashPart>(name).isHidden(); }
  template <typename W>
  W& Widget(std::string_view name) {
    return *core.window.findChild<W*>(QtText(name));
  }

  testing::QtCore core;
  Simulator simulator;
};

TEST_F(TachlynTest, ShowsGaugeRecordsOnceConnectedAndClosesThroughTheShutdown) {
  core.window.Action(MenuItem::StartconnectiontoLFS1).trigger();
  ASSERT_TRUE(core.link.IsListenerActive());
  EXPECT_TRUE(core.window.TimerOf(Timer::tmInsim).isActive());
  EXPECT_TRUE(core.window.TimerOf(Timer::tmUhrzeit).isActive());
  ASSERT_TRUE(ProcessEventsUntil([this] { return simulator.Received().size() == 5; }));
  EXPECT_EQ(simulator.Received(), (std::vector<std::string>{"ISI", "SSG", "SST", "NLI", "VER"}));

  using namespace sim::flags;
  simulator.SendToDashboard(testing::Gauge({.time = 100,
                                            .car = "XRT",
                                            .flags = kKmh | kIndicatorLeft | kHeadlights,
                                            .gear = 3,
                                            .speed = 30,
                                            .rpm = 6543,
                                            .throttle = 0.5F,
                                            .brake = 0.25F,
                                            .display2 = "Hello"}));
  ASSERT_TRUE(ProcessEventsUntil([this] { return Caption("lblSpeedFG") == "108"; }));
  EXPECT_EQ(Caption("lblKModerMeilen"), "km/h");
  EXPECT_EQ(Caption("lblDrehZahlFG"), " 6.5");
  EXPECT_EQ(Caption("lblGear"), "2");
  EXPECT_EQ(Caption("lblGas"), " 50");
  EXPECT_EQ(Widget<DashGauge>("gGas").progress(), 50);
  EXPECT_EQ(Widget<DashGauge>("gBremse").progress(), 25);
  EXPECT_EQ(Caption("lblDisplay2"), "Hello");
  EXPECT_EQ(Caption("lblStrecke"), "XRT on ");
  EXPECT_TRUE(Shown("imgBlLi"));
  EXPECT_FALSE(Shown("imgBlRe"));
  EXPECT_TRUE(Shown("imgLicht"));
  EXPECT_EQ(Widget<DashLabel>("lblGear").textColor(), QColor(0, 0, 128));

  // Above 272 m/s the Mach display replaces the speed digits; the red line turns them red.
  simulator.SendToDashboard(
      testing::Gauge({.time = 200, .car = "XRT", .flags = kKmh | kRedLine, .speed = 300}));
  ASSERT_TRUE(ProcessEventsUntil([this] { return Shown("lblMachSpeed"); }));
  EXPECT_FALSE(Shown("lblSpeedFG"));
  EXPECT_TRUE(Shown("imgMach"));
  EXPECT_EQ(Caption("lblMachSpeed"), "  1080");
  EXPECT_EQ(Caption("lblMachText"), "Mach 0.9");
  EXPECT_TRUE(Shown("imgRedLine"));
  EXPECT_TRUE(Shown("imgRedLine2"));
  EXPECT_EQ(Widget<DashLabel>("lblGear").textColor(), QColor(255, 0, 0));
  EXPECT_FALSE(Shown("imgBlLi"));

  // A close request starts the shutdown and waits for its pause before the window closes.
  core.window.close();
  EXPECT_TRUE(core.window.isVisible());
  EXPECT_FALSE(core.link.IsListenerActive());
  EXPECT_TRUE(core.window.TimerOf(Timer::tmAusschalten).isActive());
  core.view.SetTimerInterval(Timer::tmAusschalten, 1);
  ASSERT_TRUE(ProcessEventsUntil([this] { return !core.window.isVisible(); }));
  const auto received = simulator.Received();
  EXPECT_EQ(std::vector<std::string>(received.end() - 2, received.end()),
            (std::vector<std::string>{"SSG", "ISC"}));
}

// A quit of the application, as the session manager's end of the session brings about, waits
// for the shutdown: the window refuses to close until its pause is over, and then the program
// ends as after Quit.
TEST_F(TachlynTest, QuitFromOutsideWaitsForTheShutdown) {
  bool shown_after_quit = false;
  bool pausing_after_quit = false;
  QTimer::singleShot(0, [this, &shown_after_quit, &pausing_after_quit] {
    QCoreApplication::quit();
    shown_after_quit = core.window.isVisible();
    pausing_after_quit = core.window.TimerOf(Timer::tmAusschalten).isActive();
    core.view.SetTimerInterval(Timer::tmAusschalten, 100);
  });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });  // should the quit never come
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(shown_after_quit);
  EXPECT_TRUE(pausing_after_quit);
  EXPECT_FALSE(core.window.isVisible());
  EXPECT_TRUE(core.app.context().state.QuitConfirmed);
}

// A gauge record whose time stamp spells an InSim id and a zero byte.
Bytes RecordTimedAsId(std::string_view id, float speed) {
  std::uint32_t time = 0;
  for (std::size_t i = 0; i < id.size(); ++i)
    time |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(id[i])) << (8 * i);
  return testing::Gauge({.time = time, .flags = sim::flags::kKmh, .speed = speed});
}

TEST_F(TachlynTest, RecordsWhoseTimeSpellsAnIdAreShownFromTheInsimPortAndFromAnother) {
  const QString version = Caption("lblVersion");
  core.window.Action(MenuItem::StartconnectiontoLFS1).trigger();
  ASSERT_TRUE(core.link.IsListenerActive());
  // Taken for an "STA", the record would be read from its 28th byte on, where its time is 0.
  simulator.SendToDashboard(RecordTimedAsId("STA", 30));
  ASSERT_TRUE(ProcessEventsUntil([this] { return Caption("lblSpeedFG") == "108"; }));
  QUdpSocket gauges;
  const Bytes record = RecordTimedAsId("VER", 10);
  gauges.writeDatagram(reinterpret_cast<const char*>(record.data()),
                       static_cast<qint64>(record.size()), QHostAddress(QHostAddress::LocalHost),
                       QtLink::kListenPort);
  ASSERT_TRUE(ProcessEventsUntil([this] { return Caption("lblSpeedFG") == " 36"; }));
  EXPECT_EQ(Caption("lblVersion"), version);  // not taken for a "VER" either
}

}  // namespace
}  // namespace tachlyn
