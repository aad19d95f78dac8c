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
      : InsimSession(scenario, script) {}

  [[nodiscard]] std::vector<Datagram> Receive(std::span<const std::uint8_t> datagram,
                                              std::uint32_t now_ms) override;
  // Race events and, at the requested interval, node positions.
  [[nodiscard]] std::vector<Datagram> Advance(std::uint32_t now_ms) override;

  [[nodiscard]] int AcksReceived() const { return acks_; }               // ACKs of our packets
  [[nodiscard]] int KeepAlivesReceived() const { return keep_alives_; }  // ACKs with value 0
  [[nodiscard]] std::string Upkeep() const override;
  [[nodiscard]] std::string NameOf(const Datagram& datagram) const override;

 private:
  std::vector<Datagram> Answer(std::string_view id, std::uint32_t value, std::uint32_t now_ms);
  std::uint16_t NextAck();

  std::uint16_t last_ack_ = 0;
  int acks_ = 0;
  int keep_alives_ = 0;
};

}  // namespace tachlyn::standin
