// The ports the listener is bound to and the failure reported for a port that cannot be bound:
// the same on every system's Link adapter.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/simulator.h"

namespace tachlyn {

// 61001, and `extra_port` beside it unless that is 0 or 61001 too (0 then: no second port).
constexpr std::array<std::uint16_t, 2> ListenerPorts(std::uint16_t extra_port) {
  const bool second = extra_port != 0 && extra_port != sim::kListenPort;
  return {sim::kListenPort, second ? extra_port : std::uint16_t{0}};
}

// Names the address, the port and the system's reason.
inline std::string ListenFailure(std::string_view address, std::uint16_t port,
                                 std::string_view reason) {
  return std::string("Cannot listen on ").append(address) + ":" + std::to_string(port) + ": " +
         std::string(reason);
}
inline std::string ListenFailure(std::uint16_t port, std::string_view reason) {
  return ListenFailure(sim::kLoopback, port, reason);
}

}  // namespace tachlyn
