// The stand-in's Winsock sockets and clock on Windows: it listens for InSim on 127.0.0.1 at its
// InSim port, answers at the dashboard's reply port, and sends gauge records to the gauge port;
// what it answers and sends comes from StandinCore. The window's timers drive it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "core/status.h"
#include "link/win32/udp_endpoint.h"
#include "sim/standin_core.h"

namespace tachlyn::standin {

class StandinSockets {
 public:
  explicit StandinSockets(StandinCore& core);

  // Ok when the InSim port is open or was not asked for; otherwise why it could not be bound.
  [[nodiscard]] const Status& InsimPort() const { return insim_port_; }
  [[nodiscard]] std::uint32_t SessionMs() const;

  // Every StandinCore::kSessionStepMs: what the session sends meanwhile.
  void Advance();
  // Every StandinCore::GaugeIntervalMs.
  void SendGaugeRecord();

 private:
  void Send(const Outgoing& outgoing);

  StandinCore& core_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  win32::UdpEndpoint insim_;
  win32::UdpEndpoint gauges_;  // bound to a port of its own at the first record
  Status insim_port_ = Status::Ok();
};

}  // namespace tachlyn::standin
