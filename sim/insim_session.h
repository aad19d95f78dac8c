// The stand-in's side of an InSim session in one of the two protocols, without sockets: what it
// answers to each datagram of the dashboard, and what its session sends as time goes on.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sim/race_packets.h"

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
  InsimSession() = default;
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

  [[nodiscard]] virtual bool Connected() const = 0;
  // 0: answers go where the opening packet came from.
  [[nodiscard]] virtual std::uint16_t ReplyPort() const = 0;
  [[nodiscard]] virtual std::uint32_t NodeLapInterval() const = 0;
  [[nodiscard]] virtual std::uint32_t GaugeRequest() const = 0;
  // The last datagram received, in words: "NPL 3", "TINY_NPL ReqI 4".
  [[nodiscard]] virtual const std::string& LastRequest() const = 0;
  // What the dashboard did to keep the session alive and acknowledge, in words.
  [[nodiscard]] virtual std::string Upkeep() const = 0;
  // The name of a packet this session sends: "STA", "IS_STA".
  [[nodiscard]] virtual std::string NameOf(const Datagram& datagram) const = 0;
};

}  // namespace tachlyn::standin
