// The stand-in's Qt sockets and clock: it listens for InSim on 127.0.0.1 at its InSim port,
// answers at the dashboard's reply port, and sends gauge records at the chosen rate; what it
// answers and sends comes from StandinCore.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>
#include <cstdint>

#include "core/status.h"
#include "sim/options.h"
#include "sim/standin_core.h"

namespace tachlyn::standin {

class StandinLink : public QObject {
  Q_OBJECT

 public:
  explicit StandinLink(const Options& options, QObject* parent = nullptr);

  // Ok when the InSim port is open or was not asked for; otherwise why it could not be bound.
  [[nodiscard]] const Status& InsimPort() const { return insim_port_; }
  [[nodiscard]] const Options& options() const { return core_.options(); }
  [[nodiscard]] const InsimSession& insim() const { return core_.insim(); }
  [[nodiscard]] StandinCore& core() { return core_; }
  [[nodiscard]] const StandinCore& core() const { return core_; }
  [[nodiscard]] std::uint32_t SessionMs() const;

 private:
  void ReadInsim();
  void SendGaugeRecord();
  void Send(const Outgoing& outgoing);

  StandinCore core_;
  QElapsedTimer clock_;
  QUdpSocket insim_socket_;
  QUdpSocket gauge_socket_;
  QTimer gauge_timer_;
  QTimer session_timer_;
  Status insim_port_ = Status::Ok();
};

}  // namespace tachlyn::standin
