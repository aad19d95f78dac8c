// The stand-in's side of an InSim session, without sockets: what it answers to each datagram of
// the dashboard, and which packets its session sends as time goes on.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sim/race_packets.h"
#include "sim/scenario.h"

namespace tachlyn::standin {

class InsimResponder {
 public:
  explicit InsimResponder(Scenario scenario) : scenario_(scenario) {}

  // A datagram from the dashboard, received `now_ms` after the session started: the packets
  // to send back to the reply port.
  [[nodiscard]] std::vector<Datagram> Receive(std::span<const std::uint8_t> datagram,
                                              std::uint32_t now_ms);
  // The packets the session sends from the last call up to `now_ms`: race events and, at the
  // requested interval, node positions. Nothing while no InSim session is open.
  [[nodiscard]] std::vector<Datagram> Advance(std::uint32_t now_ms);

  [[nodiscard]] bool Connected() const { return connected_; }
  [[nodiscard]] std::uint16_t ReplyPort() const { return reply_port_; }
  [[nodiscard]] std::uint32_t NodeLapInterval() const { return nlp_interval_ms_; }
  [[nodiscard]] std::uint32_t GaugeRequest() const { return gauge_request_; }  // last "SSG"
  [[nodiscard]] int AcksReceived() const { return acks_; }               // ACKs of our packets
  [[nodiscard]] int KeepAlivesReceived() const { return keep_alives_; }  // ACKs with value 0
  [[nodiscard]] const std::string& LastRequest() const { return last_request_; }

 private:
  std::vector<Datagram> Answer(std::string_view id, std::uint32_t value, std::uint32_t now_ms);
  std::uint16_t NextAck();

  Scenario scenario_;
  bool connected_ = false;
  std::uint16_t reply_port_ = 0;
  std::uint32_t nlp_interval_ms_ = 0;  // 0: no node positions
  std::uint32_t next_nlp_ms_ = 0;
  std::uint32_t advanced_to_ms_ = 0;
  std::uint32_t gauge_request_ = 0;
  std::uint16_t last_ack_ = 0;
  int acks_ = 0;
  int keep_alives_ = 0;
  std::string last_request_;
};

}  // namespace tachlyn::standin
