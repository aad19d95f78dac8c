// The stand-in's side of an InSim session in one of the two protocols, without sockets: what it
// answers to each datagram of the dashboard, and what its session sends as time goes on.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sim/race_packets.h"
#include "sim/scenario.h"
#include "sim/timeline.h"

namespace tachlyn::standin {

// The moment of the script a session plays at a time: that time, or a moment held still. While
// it is held no event happens, and what the session sends at its intervals shows that moment.
struct ScriptClock {
  std::optional<std::uint32_t> held_at_ms;

  [[nodiscard]] std::uint32_t At(std::uint32_t now_ms) const { return held_at_ms.value_or(now_ms); }
  [[nodiscard]] bool Held() const { return held_at_ms.has_value(); }
};

class InsimSession {
 public:
  InsimSession(const InsimSession&) = delete;
  InsimSession& operator=(const InsimSession&) = delete;
  virtual ~InsimSession() = default;

  // A datagram from the dashboard, received `now_ms` after the session started: the packets
  // to send back to the reply port.
  [[nodiscard]] virtual std::vector<Datagram> Receive(std::span<const std::uint8_t> datagram,
                                                      std::uint32_t now_ms) = 0;
  // The packets the session sends from the last call up to `now_ms`. Nothing while no InSim
  // session is open.
  [[nodiscard]] virtual std::vector<Datagram> Advance(std::uint32_t now_ms) = 0;
  // What the dashboard did to keep the session alive and acknowledge, in words.
  [[nodiscard]] virtual std::string Upkeep() const = 0;
  // The name of a packet this session sends: "STA", "IS_STA".
  [[nodiscard]] virtual std::string NameOf(const Datagram& datagram) const = 0;

  [[nodiscard]] bool Connected() const { return connected_; }
  // 0: answers go where the opening packet came from.
  [[nodiscard]] std::uint16_t ReplyPort() const { return reply_port_; }
  [[nodiscard]] std::uint32_t NodeLapInterval() const { return node_laps_.Interval(); }
  [[nodiscard]] std::uint32_t GaugeRequest() const { return gauge_request_; }
  // The last datagram received, in words: "NPL 3", "TINY_NPL ReqI 4".
  [[nodiscard]] const std::string& LastRequest() const { return last_request_; }

 protected:
  InsimSession(Scenario scenario, ScriptClock script) : scenario_(scenario), script_(script) {}

  Scenario scenario_;
  ScriptClock script_;
  bool connected_ = false;
  std::uint16_t reply_port_ = 0;
  IntervalTimer node_laps_;
  std::uint32_t advanced_to_ms_ = 0;
  std::uint32_t gauge_request_ = 0;
  std::string last_request_;
};

}  // namespace tachlyn::standin
