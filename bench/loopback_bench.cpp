// The listener and the core together over real loopback UDP (QtLink, App and a view that does
// nothing) against a bare QUdpSocket receive loop, in the same run. Each round sends a batch of
// gauge records to the listening socket and runs the event loop until all of them are read; the
// two receivers take turns, so that a change in the machine's load hits both alike. Each batch is
// timed by the CPU time of this thread (sending, receiving and handling), so that other programs
// on a busy machine do not blur the comparison. The counter "ratio_to_bare" is the datagram rate
// of the link and core divided by that of the bare loop.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QUdpSocket>
#include <chrono>
#include <ctime>
#include <functional>

#include "bench/bench_core.h"
#include "bench/gauge_drive.h"
#include "link/qt/qt_link.h"
#include "link/wire.h"

namespace tachlyn {
namespace {

// Small enough that a batch fits the socket's receive buffer, so nothing is dropped.
constexpr int kBatch = 64;

using Clock = std::chrono::steady_clock;

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Sends one batch of records to `port` and runs the event loop until `received` counts them all.
// Returns the CPU seconds this took, or a negative value when datagrams went missing.
double SendBatch(QUdpSocket& sender, std::uint16_t port, std::vector<GaugeRecordBytes>& records,
                 std::uint32_t& time, const int& received) {
  const int target = received + kBatch;
  const auto start = Clock::now();
  const double cpu_start = ThreadCpuSeconds();
  for (int i = 0; i < kBatch; ++i) {
    auto& record = records[static_cast<std::size_t>(time) % records.size()];
    wire::PutU32(record, 0, ++time);
    sender.writeDatagram(reinterpret_cast<const char*>(record.data()), record.size(),
                         QHostAddress(QHostAddress::LocalHost), port);
  }
  while (received < target) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (Clock::now() - start > std::chrono::seconds(2)) return -1;
  }
  return ThreadCpuSeconds() - cpu_start;
}

void BM_LoopbackLinkAndCore(benchmark::State& state, std::vector<GaugeRecordBytes> records) {
  BenchCore<QtLink> core;
  int link_received = 0;
  core.link.SetReceiver([&](std::span<const std::uint8_t> datagram, std::uint16_t source_port) {
    core.app.IdUDPServer1UDPRead(datagram, source_port);
    ++link_received;
  });
  if (!core.link.ActivateListener(0).empty()) {
    state.SkipWithError("port 61001 is taken");
    return;
  }

  // The bare loop: a socket on a free port that reads and counts.
  QUdpSocket bare;
  bare.bind(QHostAddress(QHostAddress::LocalHost), 0);
  std::array<char, 65536> buffer{};
  int bare_received = 0;
  QObject::connect(&bare, &QUdpSocket::readyRead, [&] {
    while (bare.hasPendingDatagrams()) {
      if (bare.readDatagram(buffer.data(), buffer.size()) >= 0) ++bare_received;
    }
  });

  QUdpSocket sender;
  std::uint32_t time = kSessionTimeMs;
  double link_seconds = 0;
  double bare_seconds = 0;
  for (auto _ : state) {
    const double bare_batch = SendBatch(sender, bare.localPort(), records, time, bare_received);
    const double link_batch = SendBatch(sender, QtLink::kListenPort, records, time, link_received);
    if (bare_batch < 0 || link_batch < 0) {
      state.SkipWithError("datagrams were lost");
      return;
    }
    bare_seconds += bare_batch;
    link_seconds += link_batch;
    state.SetIterationTime(link_batch);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.counters["bare_per_second"] =
      static_cast<double>(state.iterations() * kBatch) / bare_seconds;
  state.counters["ratio_to_bare"] = bare_seconds / link_seconds;
}
BENCHMARK_CAPTURE(BM_LoopbackLinkAndCore, every_field_changing, GaugeRecords())->UseManualTime();
BENCHMARK_CAPTURE(BM_LoopbackLinkAndCore, standin_drive, StandinDriveRecords())->UseManualTime();

}  // namespace
}  // namespace tachlyn

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
