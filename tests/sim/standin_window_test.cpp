// LFS.exe on a real X display: its window is found by the caption "Live for Speed", takes the
// key messages the dashboard sends (the light key switches the headlights in the records it
// sends), and a close request (WM_DELETE_WINDOW) ends it.
#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QProcess>
#include <QTest>
#include <QUdpSocket>
#include <cstdlib>
#include <optional>

#include "link/outgauge_record.h"
#include "sim/x11_client.h"

namespace tachlyn {
namespace {

TEST(StandinWindow, LightKeySwitchesHeadlightsAndCloseRequestEndsIt) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
  testing::X11Client x11;
  ASSERT_TRUE(x11.Connected());

  QUdpSocket gauges;
  ASSERT_TRUE(gauges.bind(QHostAddress::LocalHost, 0));
  std::optional<OutGaugeRecord> last;
  QObject::connect(&gauges, &QUdpSocket::readyRead, [&] {
    while (gauges.hasPendingDatagrams()) {
      const QByteArray data = gauges.receiveDatagram().data();
      if (data.size() != 92) continue;
      last.emplace();
      std::copy(data.begin(), data.end(), last->bytes.begin());
    }
  });
  const auto lights = [&] { return last && last->Has(sim::flags::kHeadlights); };

  QProcess standin;
  standin.start(
      QStringLiteral(STANDIN_PROGRAM),
      {QStringLiteral("--scenario"), QStringLiteral("drive"), QStringLiteral("--gauge-port"),
       QString::number(gauges.localPort()), QStringLiteral("--duration"), QStringLiteral("20")});
  ASSERT_TRUE(standin.waitForStarted());

  std::optional<unsigned long> window;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        window = x11.FindByCaption("Live for Speed");
        return window.has_value() && last.has_value();
      },
      10000));
  // The drive starts with the headlights off; the light key switches them on.
  EXPECT_FALSE(lights());
  x11.SendKey(*window, '4');
  EXPECT_TRUE(QTest::qWaitFor(lights, 3000));
  x11.SendKey(*window, 'a');  // any other key is only shown

  x11.SendCloseRequest(*window);
  ASSERT_TRUE(standin.waitForFinished(10000));
  EXPECT_EQ(standin.exitCode(), 0);
  const QString output = QString::fromLocal8Bit(standin.readAllStandardOutput());
  EXPECT_TRUE(output.contains(QStringLiteral("key down 4"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("key down A"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("close request"))) << output.toStdString();
}

}  // namespace
}  // namespace tachlyn
