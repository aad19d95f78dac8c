#include "sim/standin_link.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <algorithm>
#include <cstdio>

#include "sim/drive_script.h"
#include "sim/insim_responder.h"
#include "sim/race_script.h"
#include "sim/today_gauge.h"
#include "sim/today_responder.h"

namespace tachlyn::standin {
namespace {

constexpr int kSessionStepMs = 20;  // how often race events and node positions are looked at
constexpr qsizetype kTrafficLines = 10;
// Time stamps start again from 0 every four hours (a whole number of drive cycles): from 2^24 ms
// on (4 h 40 min) the dashboard would drop every record, so a stand-in left running keeps it
// alive; after the wrap the dashboard skips six records and goes on.
constexpr std::uint32_t kTimeStampWrapMs = 4 * 3600 * 1000;
static_assert(kTimeStampWrapMs < (1U << 24) && kTimeStampWrapMs % kDriveCycleMs == 0);

std::unique_ptr<InsimSession> SessionFor(const Options& options) {
  const ScriptClock script{options.at_ms};
  if (options.protocol == Protocol::Today) {
    return std::make_unique<today::TodayResponder>(options.scenario, script);
  }
  return std::make_unique<InsimResponder>(options.scenario, script);
}

}  // namespace

StandinLink::StandinLink(const Options& options, QObject* parent)
    : QObject(parent), options_(options), responder_(SessionFor(options)) {
  clock_.start();
  if (options_.insim_port) {
    if (insim_socket_.bind(QHostAddress::LocalHost, *options_.insim_port)) {
      connect(&insim_socket_, &QUdpSocket::readyRead, this, &StandinLink::ReadInsim);
    } else {
      insim_error_ = insim_socket_.errorString();
    }
  }
  if (Drives(options_.scenario) && options_.rate > 0) {
    gauge_timer_.setTimerType(Qt::PreciseTimer);
    connect(&gauge_timer_, &QTimer::timeout, this, &StandinLink::SendGaugeRecord);
    gauge_timer_.start(std::max(1, 1000 / options_.rate));
  }
  connect(&session_timer_, &QTimer::timeout, this, &StandinLink::AdvanceSession);
  session_timer_.start(kSessionStepMs);
}

std::uint32_t StandinLink::SessionMs() const {
  return static_cast<std::uint32_t>(clock_.elapsed());
}

std::uint32_t StandinLink::ScriptMs() const { return ScriptClock{options_.at_ms}.At(SessionMs()); }

void StandinLink::ReadInsim() {
  while (insim_socket_.hasPendingDatagrams()) {
    const QNetworkDatagram datagram = insim_socket_.receiveDatagram();
    const QByteArray data = datagram.data();
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(data.constData()),
                          static_cast<std::size_t>(data.size()));
    const bool was_connected = responder_->Connected();
    const auto replies = responder_->Receive(bytes, SessionMs());
    Report(QStringLiteral("in  "));
    if (responder_->Connected() && !was_connected) {
      dashboard_port_ = static_cast<quint16>(datagram.senderPort());
    }
    SendToDashboard(replies);
  }
}

void StandinLink::Note(const QString& entry) {
  if (!traffic_.isEmpty() && entry == newest_entry_) {
    traffic_.front() = QStringLiteral("%1  x%2").arg(entry).arg(++repeats_);
    return;
  }
  newest_entry_ = entry;
  repeats_ = 1;
  traffic_.prepend(entry);
  while (traffic_.size() > kTrafficLines)
    traffic_.removeLast();
}

void StandinLink::SendToDashboard(const std::vector<Datagram>& datagrams) {
  // A reply port of 0 asks for answers where the ISI came from.
  const quint16 port = responder_->ReplyPort() != 0 ? responder_->ReplyPort() : dashboard_port_;
  for (const Datagram& datagram : datagrams) {
    insim_socket_.writeDatagram(reinterpret_cast<const char*>(datagram.data()),
                                static_cast<qint64>(datagram.size()), QHostAddress::LocalHost,
                                port);
    Note(QStringLiteral("out ") + QString::fromStdString(responder_->NameOf(datagram)));
  }
}

void StandinLink::SendGaugeRecord() {
  // The time stamp must rise from one record to the next for the dashboard to show it.
  const std::uint32_t ms = std::max(SessionMs(), last_record_ms_ + 1);
  last_record_ms_ = ms;
  last_frame_ = DriveFrameAt(ScriptMs(), lights_always_on_);
  const Datagram record = GaugeRecord(ms % kTimeStampWrapMs);
  gauge_socket_.writeDatagram(reinterpret_cast<const char*>(record.data()),
                              static_cast<qint64>(record.size()), QHostAddress::LocalHost,
                              options_.gauge_port);
  ++records_sent_;
}

Datagram StandinLink::GaugeRecord(std::uint32_t time) const {
  if (options_.protocol == Protocol::Today) {
    // The viewed player's car; no player while no race is on.
    const std::uint8_t player =
        Races(options_.scenario) ? kDrivers[kViewedPlayer].player_id : std::uint8_t{0};
    return today::EncodeGauge(*last_frame_, time, player, options_.outgauge_id);
  }
  const auto record = EncodeGaugeRecord(last_frame_->Fields(time));
  return {record.begin(), record.end()};
}

void StandinLink::AdvanceSession() {
  const bool was_connected = responder_->Connected();
  SendToDashboard(responder_->Advance(SessionMs()));
  if (was_connected && !responder_->Connected()) Report(QStringLiteral("    "));
}

void StandinLink::Report(const QString& mark) {
  Note(mark + QString::fromStdString(responder_->LastRequest()));
  std::printf("insim %s\n", responder_->LastRequest().c_str());
  std::fflush(stdout);
}

}  // namespace tachlyn::standin
