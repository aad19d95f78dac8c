/*
 * Drives a StandinCore from Qt's event loop: the sockets and timers bring it datagrams and session
 * time, and what it hands back goes out on 127.0.0.1. An InSim datagram passes through Receive and
 * its answers through Send; the session timer calls Advance and Replayed, and the gauge timer asks
 * for the next record. These slots belong to one object and run one after another on its thread,
 * so they share core_ without a lock.
 */
#include "sim/standin_link.h"

#include <QHostAddress>
#include <QNetworkDatagram>

namespace tachlyn::standin {

StandinLink::StandinLink(const Options& options, QObject* parent)
    : QObject(parent), core_(options) {
  clock_.start();
  if (options.insim_port) {
    if (insim_socket_.bind(QHostAddress::LocalHost, *options.insim_port)) {
      connect(&insim_socket_, &QUdpSocket::readyRead, this, &StandinLink::ReadInsim);
    } else {
      // In Latin-1, as every text of the stand-in.
      insim_port_ = Status::Failed(insim_socket_.errorString().toLatin1().toStdString());
    }
  }
  if (core_.SendsGauges()) {
    // Qt's default coarse timer may be off by about 5 %, which would make the record rate uneven.
    gauge_timer_.setTimerType(Qt::PreciseTimer);
    connect(&gauge_timer_, &QTimer::timeout, this, &StandinLink::SendGaugeRecord);
    gauge_timer_.start(static_cast<int>(core_.GaugeIntervalMs()));
  }
  connect(&session_timer_, &QTimer::timeout, this, [this] {
    Send(core_.Advance(SessionMs()));
    for (const Replay::Datagram& datagram : core_.Replayed(SessionMs())) {
      QUdpSocket& socket = datagram.from_insim_port ? insim_socket_ : gauge_socket_;
      socket.writeDatagram(reinterpret_cast<const char*>(datagram.bytes.data()),
                           static_cast<qint64>(datagram.bytes.size()), QHostAddress::LocalHost,
                           datagram.port);
    }
  });
  session_timer_.start(static_cast<int>(StandinCore::kSessionStepMs));
}

std::uint32_t StandinLink::SessionMs() const {
  return core_.SessionMs(static_cast<std::uint64_t>(clock_.elapsed()));
}

void StandinLink::ReadInsim() {
  // Empties the queue on each signal: while a datagram is left unread, Qt does not emit readyRead
  // for the next one.
  while (insim_socket_.hasPendingDatagrams()) {
    const QNetworkDatagram datagram = insim_socket_.receiveDatagram();
    const QByteArray data = datagram.data();
    // The span only points into `data`, so `data` has to live until Receive returns.
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(data.constData()),
                          static_cast<std::size_t>(data.size()));
    Send(core_.Receive(bytes, static_cast<std::uint16_t>(datagram.senderPort()), SessionMs()));
  }
}

void StandinLink::Send(const Outgoing& outgoing) {
  for (const Datagram& datagram : outgoing.datagrams) {
    insim_socket_.writeDatagram(reinterpret_cast<const char*>(datagram.data()),
                                static_cast<qint64>(datagram.size()), QHostAddress::LocalHost,
                                outgoing.port);
  }
}

void StandinLink::SendGaugeRecord() {
  const Datagram record = core_.NextGaugeRecord(SessionMs());
  // gauge_socket_ is not bound here, so the system picks its sending port; replies leave through
  // insim_socket_ and carry the InSim port once that is bound.
  gauge_socket_.writeDatagram(reinterpret_cast<const char*>(record.data()),
                              static_cast<qint64>(record.size()), QHostAddress::LocalHost,
                              core_.options().gauge_port);
}

}  // namespace tachlyn::standin
