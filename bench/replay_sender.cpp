// Sends gauge records of a drive to the dashboard's port at a steady rate, as the simulator does:
//   tachlyn_replay RECORDS_PER_SECOND SECONDS [PORT]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTimer>
#include <QUdpSocket>
#include <cstdio>
#include <cstdlib>

#include "bench/gauge_drive.h"
#include "link/qt/qt_link.h"
#include "link/wire.h"

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RECORDS_PER_SECOND SECONDS [PORT]\n", argv[0]);
    return 2;
  }
  const double rate = std::atof(argv[1]);
  const double seconds = std::atof(argv[2]);
  const auto port =
      static_cast<quint16>(argc > 3 ? std::atoi(argv[3]) : tachlyn::QtLink::kListenPort);
  if (rate <= 0 || seconds <= 0) return 2;

  auto records = tachlyn::GaugeRecords();
  QUdpSocket socket;
  QElapsedTimer clock;
  clock.start();
  const auto total = static_cast<std::uint32_t>(rate * seconds);
  std::uint32_t sent = 0;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  // Each tick sends the records that are due by now, so the rate holds whatever the tick spacing.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const auto due = std::min(
        total, static_cast<std::uint32_t>(static_cast<double>(clock.nsecsElapsed()) * rate / 1e9));
    for (; sent < due; ++sent) {
      auto& record = records[sent % records.size()];
      tachlyn::wire::PutU32(record, 0, tachlyn::kSessionTimeMs + sent);
      socket.writeDatagram(reinterpret_cast<const char*>(record.data()), record.size(),
                           QHostAddress(QHostAddress::LocalHost), port);
    }
    if (sent == total) QCoreApplication::quit();
  });
  timer.start(static_cast<int>(std::max(1.0, 1000 / rate)));
  return QCoreApplication::exec();
}
