// Sends gauge records to the dashboard's port at a steady rate, as the simulator does:
//   tachlyn_replay RECORDS_PER_SECOND SECONDS [PORT] [every-field|drive]
// `every-field` (the default): every field changes with every record; `drive`: the simulator
// stand-in's scripted drive.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTimer>
#include <QUdpSocket>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "bench/gauge_drive.h"
#include "link/simulator.h"
#include "link/wire.h"

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RECORDS_PER_SECOND SECONDS [PORT] [every-field|drive]\n",
                 argv[0]);
    return 2;
  }
  const double rate = std::atof(argv[1]);
  const double seconds = std::atof(argv[2]);
  const auto port = static_cast<quint16>(argc > 3 ? std::atoi(argv[3]) : tachlyn::sim::kListenPort);
  const std::string_view record_set = argc > 4 ? argv[4] : "every-field";
  if (rate <= 0 || seconds <= 0 || (record_set != "every-field" && record_set != "drive")) return 2;

  auto records = record_set == "drive" ? tachlyn::StandinDriveRecords() : tachlyn::GaugeRecords();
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
