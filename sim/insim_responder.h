// The stand-in's side of an InSim session in the old protocol: text ids, value packets, and an
// Ack in the packets that want one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sim/insim_session.h"
#include "sim/race_packets.h"
#include "sim/scenario.h"
#include "sim/timeline.h"

namespace tachlyn::standin {

class InsimResponder final : public InsimSession {
 public:
  explicit InsimResponder(Scenario scenario, ScriptClock script = {})
      : scenario_(scenario), script_(script) {}

  [[nodiscard]] std::vector<Datagram> Receive(std::span<const std::uint8_t> datagram,
                                              std::uint32_t now_ms) override;
  // Race events and, at the requested interval, node positions.
  [[nodiscard]] std::vector<Datagram> Advance(std::uint32_t now_ms) override;

  [[nodiscard]] bool Connected() const override { return connected_; }
  [[nodiscard]] std::uint16_t ReplyPort() const override { return reply_port_; }
  [[nodiscard]] std::uint32_t NodeLapInterval() const override { return node_laps_.Interval(); }
  [[nodiscard]] std::uint32_t GaugeRequest() const override { return gauge_request_; }  // "SSG"
  [[nodiscard]] int AcksReceived() const { return acks_; }               // ACKs of our packets
  [[nodiscard]] int KeepAlivesReceived() const { return keep_alives_; }  // ACKs with value 0
  [[nodiscard]] const std::string& LastRequest() const override { return last_request_; }
  [[nodiscard]] std::string Upkeep() const override;
  [[nodiscard]] std::string NameOf(const Datagram& datagram) const override;

 private:
  std::vector<Datagram> Answer(std::string_view id, std::uint32_t value, std::uint32_t now_ms);
  std::uint16_t NextAck();

  Scenario scenario_;
  ScriptClock script_;
  bool connected_ = false;
  std::uint16_t reply_port_ = 0;
  IntervalTimer node_laps_;
  std::uint32_t advanced_to_ms_ = 0;
  std::uint32_t gauge_request_ = 0;
  std::uint16_t last_ack_ = 0;
  int acks_ = 0;
  int keep_alives_ = 0;
  std::string last_request_;
};

}  // namespace tachlyn::standin
